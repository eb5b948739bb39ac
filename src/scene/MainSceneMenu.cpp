// The menu and what it opens: the sound settings, the how-to pages, the units page, the store
// review, sharing, the friend link and the episode list; and the store-review prompt.
#include "app/SceneClass.h"
#include "scene/LogScene.h"
#include "scene/MainScene.h"
#include "screens/AsobikataPop.h"
#include "screens/EpPop.h"
#include "screens/MenuPop.h"
#include "screens/ReviewPop1.h"
#include "screens/ReviewPop2.h"
#include "screens/ReviewPop3.h"
#include "screens/TaniPop.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/SysUtil.h"

namespace {
// Switched off at 0 or below, on at anything else: a press turns it the other way.
int flipped(int ng) {
    return ng <= 0 ? 1 : 0;
}
}  // namespace

void MainScene::serveMenuPop(MenuPop& pop, int bit) {
    // Heard before a switch takes effect: silent when it turns the effects on.
    GameServices::playSE("se_button");
    switch (bit) {
        case MenuPop::BTN_CLOSE:
            pop.close();
            return;
        case MenuPop::BTN_SOUND_NEXT:
            pop.nextBGM();
            return;
        case MenuPop::BTN_SOUND_PREV:
            pop.prevBGM();
            return;
        case MenuPop::BTN_SOUND_BGM:
            sm_->soundNgBGM = flipped(sm_->soundNgBGM);
            pop.soundUpdate();
            return;
        case MenuPop::BTN_SOUND_SE:
            sm_->soundNgSE = flipped(sm_->soundNgSE);
            pop.soundUpdate();
            return;
        case MenuPop::BTN_ASOBIKATA:
            openPopup(asobikataPop);
            return;
        case MenuPop::BTN_TANI:
            openPopup(taniPop);
            return;
        case MenuPop::BTN_REVIEW:
            if (!StatusManager::TEST_FLG) {
                SysUtil::openReview();
                return;
            }
            sm_->dataSave();
            if (main_->sceneController) main_->sceneController->toScene(sceneClass<LogScene>());
            return;
        case MenuPop::BTN_SHARE:
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_MENU_POP, 0, false);
            return;
        case MenuPop::BTN_LINE:
            SysUtil::openLineFriend();
            return;
        case MenuPop::BTN_EP:
            openPopup(epPop);
            return;
        default:
            return;
    }
}

void MainScene::serveAsobikataPop(AsobikataPop& pop, int bit) {
    GameServices::playSE("se_button");
    if (bit == AsobikataPop::BTN_CLOSE)
        pop.close();
    else if (bit == AsobikataPop::BTN_NEXT)
        pop.nextPage();
    else if (bit == AsobikataPop::BTN_PREV)
        pop.prevPage();
}

void MainScene::serveEpPop(EpPop& pop, int bit) {
    GameServices::playSE("se_button");
    if (bit == EpPop::BTN_CLOSE) {
        pop.close();
        return;
    }
    // The list stays open; the scripts play the episodes asked for one after another, in
    // their own order.
    static constexpr std::pair<int, int> kReplays[] = {
        {EpPop::BTN_OPENING, TutorialScripts::OPENING},
        {EpPop::BTN_EP1, TutorialScripts::EP1},
        {EpPop::BTN_EP2, TutorialScripts::EP2},
        {EpPop::BTN_EP3, TutorialScripts::EP3},
        {EpPop::BTN_EP4, TutorialScripts::EP4},
        {EpPop::BTN_EP5, TutorialScripts::EP5},
        {EpPop::BTN_ENDING, TutorialScripts::ENDING},
        {EpPop::BTN_RESHIPI_COMPLETE, TutorialScripts::RESHIPI_COMPLETE}};
    for (const auto& [button, script] : kReplays)
        if (bit == button) TutorialScripts::counters(*sm_, script).epFlg = true;
}

void MainScene::openReviewPop1() {
    openPopup(reviewPop1);
}

void MainScene::serveReviewPop1(ReviewPop1& pop, int bit) {
    GameServices::playSE("se_button");
    if (bit == ReviewPop1::BTN_REVIEW1)
        openPopup(reviewPop2);
    else
        openPopup(reviewPop3);
    pop.close();
}

void MainScene::serveReviewPop2(ReviewPop2& pop, int bit) {
    GameServices::playSE("se_button");
    if (bit == ReviewPop2::BTN_REVIEW2) SysUtil::openReview();
    openPopup(reviewPop3);
    pop.close();
}
