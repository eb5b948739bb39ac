#include "screens/GohoubiUsePop.h"

GohoubiUsePop::GohoubiUsePop() : Popup("GohoubiUsePop", {"useButton"}) {}

void GohoubiUsePop::_start(IFPopupScene* scene, int type) {
    boostType = type;
    Popup::_start(scene);
    if (mc && type >= 1 && type <= mc->totalFrames()) mc->gotoAndStop(type);
    enableControl("useButton", true);
}
