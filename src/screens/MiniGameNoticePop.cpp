/*
 * Opens a notice and makes its one button usable at once.
 */
#include "screens/MiniGameNoticePop.h"

void MiniGameNoticePop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControl("closeButton", true);
}
