/*
 * Either answer opens the last card and closes this one; the second first calls up the review
 * page, so the card is already waiting when the player returns.
 */
#include "screens/ReviewPop2.h"

#include "screens/PopupHost.h"
#include "screens/ReviewPop3.h"
#include "ui/GameServices.h"
#include "ui/SysUtil.h"

ReviewPop2::ReviewPop2() : Popup("ReviewPop2", {"reviewButton1", "reviewButton2"}) {}

void ReviewPop2::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControls();
}

void ReviewPop2::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    GameServices::playSE("se_button");
    if (bit == BTN_REVIEW2) SysUtil::openReview();
    scene->popups().open<ReviewPop3>();
    close();
}
