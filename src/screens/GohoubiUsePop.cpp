/*
 * Starts the boost chosen when the popup was opened: _start() stores the type and uses it as the
 * frame number, and serve() hands it to the scene before closing.
 */
#include "screens/GohoubiUsePop.h"

#include "ui/GameServices.h"

GohoubiUsePop::GohoubiUsePop() : Popup("GohoubiUsePop", {"useButton"}) {}

void GohoubiUsePop::_start(IFPopupScene* scene, int type) {
    boostType = type;
    Popup::_start(scene);
    if (mc && type >= 1 && type <= mc->totalFrames()) mc->gotoAndStop(type);
    enableControl("useButton", true);
}

void GohoubiUsePop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene || bit != BTN_USE) return;
    GameServices::playSE("se_button");
    scene->startBoost(getBoostType());
    close();
}
