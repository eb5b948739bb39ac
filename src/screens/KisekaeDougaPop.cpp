#include "screens/KisekaeDougaPop.h"

KisekaeDougaPop::KisekaeDougaPop()
    : KisekaeItemPop("KisekaeDougaPop", {"closeButton", "dougaButton"}, "dougaButton") {}

void KisekaeDougaPop::_start(IFPopupScene* scene, int kind, int no) {
    startOn(scene, kind, no);
    showItem();
    enableControl("closeButton", true);
    enableControl("dougaButton", true);
}
