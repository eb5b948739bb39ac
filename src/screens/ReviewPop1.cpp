#include "screens/ReviewPop1.h"

ReviewPop1::ReviewPop1()
    : Popup("ReviewPop1", {"reviewButton1", "reviewButton2", "reviewButton3"}) {}

void ReviewPop1::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControls();
}
