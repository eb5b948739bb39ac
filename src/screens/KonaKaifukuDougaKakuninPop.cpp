#include "screens/KonaKaifukuDougaKakuninPop.h"

KonaKaifukuDougaKakuninPop::KonaKaifukuDougaKakuninPop()
    : Popup("KonaKaifukuDougaKakuninPop", {"dougaButton", "closeButton"}, "dougaButton") {}

void KonaKaifukuDougaKakuninPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControl("closeButton", true);
}
