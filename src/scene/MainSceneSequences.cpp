// The result and celebration sequences: stepped once a frame after the popups, in one fixed
// order, and what their buttons do.
#include "ads/AdManager.h"
#include "clips/CompleteEnsyutsu.h"
#include "clips/GohoubiKakuninEnsyutsu.h"
#include "clips/MiniGameResultEnsyutsu.h"
#include "clips/MissionClearEnsyutsu.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/RankUpKanryouEnsyutsu.h"
#include "clips/VadAdeTicketScoreEnsyutsu.h"
#include "scene/MainScene.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/SceneClass.h"

// Steps the staged clips of the scene in the order written and pairs each with the serve method
// that answers its buttons; missionClearEnsyutsu has none. A serve method acts on one button bit
// per call and ignores a bit it does not know. Close buttons end the clip and then carry on with
// what follows, while share buttons leave the clip standing, so it can still be closed afterwards.
// openSequence() fills four of the same slots on request and sequence() looks into them.
void MainScene::sequencePhase() {
    stepStaged(rankUpKanryouEnsyutsu, &MainScene::serveRankUpKanryouEnsyutsu);
    stepStaged(missionClearEnsyutsu);
    stepStaged(newTenpuraEnsyutsu, &MainScene::serveNewTenpuraEnsyutsu);
    stepStaged(completeEnsyutsu, &MainScene::serveCompleteEnsyutsu);
    stepStaged(vadAdeTicketScoreEnsyutsu, &MainScene::serveVadAdeTicketScoreEnsyutsu);
    stepStaged(gohoubiKakuninEnsyutsu, &MainScene::serveGohoubiKakuninEnsyutsu);
    stepStaged(miniGameResultEnsyutsu, &MainScene::serveMiniGameResultEnsyutsu);
}

void MainScene::serveRankUpKanryouEnsyutsu(RankUpKanryouEnsyutsu& clip, int bit) {
    if (bit != RankUpKanryouEnsyutsu::BTN_CLOSE) return;
    GameServices::playSE("se_button");
    clip.close();
    buttonUpdate();
    showInterNow("rankUpKanryou");
}

void MainScene::serveNewTenpuraEnsyutsu(NewTenpuraEnsyutsu& clip, int bit) {
    switch (bit) {
        case NewTenpuraEnsyutsu::BTN_CLOSE: {
            GameServices::playSE("se_button");
            AdManager* ad = main_->adManager;
            // The level comes from the clip itself, so it is read before close(). Only the clip
            // for level 7 can lead to the review popup, and without an ad manager the test stops
            // before sinsaCheck() and the clip just closes.
            if (clip.getCurrentTenpuraLevel() == 7 && ad && ad->sinsaCheck()) openReviewPop1();
            clip.close();
            showInterNow("newTenpura");
            return;
        }
        case NewTenpuraEnsyutsu::BTN_SHARE:
            GameServices::playSE("se_button");
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_NEW_TENPURA_ENSYUTSU,
                         sm_->tenpuraMaxLevel, true);
            return;
        default:
            return;
    }
}

// The clip parameter has no name because nothing here closes it: it stays up until the whole scene
// is replaced.
void MainScene::serveCompleteEnsyutsu(CompleteEnsyutsu&, int bit) {
    switch (bit) {
        case CompleteEnsyutsu::BTN_SHARE:
            GameServices::playSE("se_button");
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_COMPLETE_ENSYUTSU, 0, true);
            return;
        case CompleteEnsyutsu::BTN_CLOSE:
            // The certificate goes with this scene; the new one starts the game again.
            GameServices::playSE("se_button");
            // Saved before the scene change is asked for, so the state is written even when there
            // is no scene controller. Nothing after toScene() touches this scene, and it should
            // stay that way, as the call may end it.
            sm_->dataSave();
            if (main_->sceneController) main_->sceneController->toScene(sceneClass<MainScene>());
            return;
        default:
            return;
    }
}

void MainScene::serveVadAdeTicketScoreEnsyutsu(VadAdeTicketScoreEnsyutsu& clip, int bit) {
    switch (bit) {
        case VadAdeTicketScoreEnsyutsu::BTN_CLOSE:
            GameServices::playSE("se_button");
            clip.close();
            return;
        case VadAdeTicketScoreEnsyutsu::BTN_SHARE:
            GameServices::playSE("se_button");
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_AGE_AGE_TICKET, 0, true);
            return;
        default:
            return;
    }
}

void MainScene::serveGohoubiKakuninEnsyutsu(GohoubiKakuninEnsyutsu& clip, int bit) {
    if (bit != GohoubiKakuninEnsyutsu::BTN_CLOSE) return;
    GameServices::playSE("se_button");
    // The boost type is taken from the clip while it is still fully open, and the popup that uses
    // it is opened before the clip goes.
    openGohoubiUsePop(clip.getBoostType());
    clip.close();
    showInterNow("gohoubiKakunin");
}

void MainScene::serveMiniGameResultEnsyutsu(MiniGameResultEnsyutsu& clip, int bit) {
    switch (bit) {
        case MiniGameResultEnsyutsu::BTN_CLOSE:
            GameServices::playSE("se_button");
            clip.close();
            closeMiniGame();
            showInterNow("miniGameResult");
            return;
        case MiniGameResultEnsyutsu::BTN_SHARE:
            GameServices::playSE("se_button");
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_MINI_GAME_RESULT_ENSYUTSU,
                         sm_->miniGameScore, true);
            return;
        default:
            return;
    }
}

// arg reaches only NewTenpura and GohoubiKakunin; the other two sequences take none, and a value
// passed for them is dropped. All four go to the same layer marker.
void MainScene::openSequence(Sequence which, int arg) {
    switch (which) {
        case Sequence::NewTenpura:
            openStaged(newTenpuraEnsyutsu, layerEnsyutsuDummy, arg);
            return;
        case Sequence::VadAdeTicketScore:
            openStaged(vadAdeTicketScoreEnsyutsu, layerEnsyutsuDummy);
            return;
        case Sequence::GohoubiKakunin:
            openStaged(gohoubiKakuninEnsyutsu, layerEnsyutsuDummy, arg);
            return;
        case Sequence::MiniGameResult:
            openStaged(miniGameResultEnsyutsu, layerEnsyutsuDummy);
            return;
    }
}

// Returns a borrowed pointer, null when that slot is empty. The slot keeps the ownership, so the
// pointer is good only as long as the slot holds the clip.
StagedClip* MainScene::sequence(Sequence which) const {
    switch (which) {
        case Sequence::NewTenpura:
            return newTenpuraEnsyutsu.get();
        case Sequence::VadAdeTicketScore:
            return vadAdeTicketScoreEnsyutsu.get();
        case Sequence::GohoubiKakunin:
            return gohoubiKakuninEnsyutsu.get();
        case Sequence::MiniGameResult:
            return miniGameResultEnsyutsu.get();
    }
    // Reached only by a value that has no case above.
    return nullptr;
}
