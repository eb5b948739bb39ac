/*
 * Enables its single control at the start; the header handles the press.
 */
#include "screens/ReviewPop3.h"

ReviewPop3::ReviewPop3() : Popup("ReviewPop3", {"closeButton"}) {}

void ReviewPop3::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControls();
}
