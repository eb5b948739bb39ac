// The scene's side of its popups: the host's step in the frame, the rules that open the idle
// bonus and the video-failed notice, the share popup over a sequence, the review prompt and the
// way to the log scene; and the release of finished staged clips.
#include "scene/LogScene.h"
#include "scene/MainScene.h"
#include "screens/DougaMissPop.h"
#include "screens/HouchiBonusPop.h"
#include "screens/HouchiBonusRewardKanryouPop.h"
#include "screens/ReviewPop1.h"
#include "screens/SharePop.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/SceneClass.h"
#include "ui/Tutility.h"

void MainScene::popupPhase() {
    popups_.step();
}

void MainScene::releaseStaged(StagedClip& clip) {
    clip.release();
}

void MainScene::stopAndHide(rt::DisplayObject& o) {
    Tutility::_stopAllMovieClips(&o);
    o.setVisible(false);
}

void MainScene::closeIfRunning(StagedClip* clip) {
    if (clip && clip->stat > 0) clip->close();
}

void MainScene::houchiBonusOpenRule() {
    if (!sm_->houchiPopOpenFlg) return;
    // Cleared in every case: a bonus raised while the popup closes or while the doubled
    // bonus is shown is not offered.
    sm_->houchiPopOpenFlg = false;
    const HouchiBonusPop* held = popups_.get<HouchiBonusPop>();
    const bool closing = held && held->currentFrame() >= Popup::CLOSE_FROM;
    if (closing || popups_.has<HouchiBonusRewardKanryouPop>()) return;
    sm_->getRewardHouchiBonus = false;
    popups_.restart<HouchiBonusPop>();
}

void MainScene::openDougaMissPop() {
    popups_.restart<DougaMissPop>();
}

void MainScene::openSharePop(int pictureType, int pictureNo, bool fromSequence) {
    popups_.openBelow<SharePop>(fromSequence ? layerEnsyutsuDummy : layerPopDummy, pictureType,
                                pictureNo);
}

void MainScene::toLogScene() {
    if (main_ && main_->sceneController) main_->sceneController->toScene(sceneClass<LogScene>());
}

void MainScene::openReviewPop1() {
    popups_.open<ReviewPop1>();
}
