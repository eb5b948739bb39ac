/*
 * Holds the title scene from opening until _delete; the base popup is started without a popup
 * scene.
 */
#include "screens/LinePop.h"

LinePop::LinePop() : Popup("LinePop", {"lineButton", "closeButton"}) {}

void LinePop::_start(TitleScene* scene) {
    titleScene_ = scene;
    Popup::_start(nullptr);
    enableControl("lineButton", true);
    enableControl("closeButton", true);
}

void LinePop::_delete() {
    titleScene_ = nullptr;
    Popup::_delete();
}
