#include "screens/GachaDougaPop.h"

#include "runtime/display/TextField.h"

GachaDougaPop::GachaDougaPop()
    : Popup("GachaDougaPop", {"mawasuButton", "dougaButton", "closeButton"}, "dougaButton") {}

void GachaDougaPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    if (auto* t = text("titleText")) t->setHtmlText(TITLE_HTML);
    enableControl("closeButton", true);
}
