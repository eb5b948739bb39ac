/*
 * Opens the follow-up card that fits the answer and then closes itself; without an owning scene a
 * press does nothing.
 */
#include "screens/ReviewPop1.h"

#include "screens/PopupHost.h"
#include "screens/ReviewPop2.h"
#include "screens/ReviewPop3.h"
#include "ui/GameServices.h"

ReviewPop1::ReviewPop1()
    : Popup("ReviewPop1", {"reviewButton1", "reviewButton2", "reviewButton3"}) {}

void ReviewPop1::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControls();
}

void ReviewPop1::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    GameServices::playSE("se_button");
    // Both other answers share the else branch, so a new control would lead to ReviewPop3 too.
    if (bit == BTN_REVIEW1)
        scene->popups().open<ReviewPop2>();
    else
        scene->popups().open<ReviewPop3>();
    close();
}
