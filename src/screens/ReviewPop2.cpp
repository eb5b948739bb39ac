#include "screens/ReviewPop2.h"

ReviewPop2::ReviewPop2() : Popup("ReviewPop2", {"reviewButton1", "reviewButton2"}) {}

void ReviewPop2::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControls();
}
