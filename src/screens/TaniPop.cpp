/*
 * Opens a plain popup whose one listed control closes it.
 */
#include "screens/TaniPop.h"

TaniPop::TaniPop() : Popup("TaniPop", {"closeButton"}) {}

void TaniPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControls();
}
