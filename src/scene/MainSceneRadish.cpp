// The radish mascot's side of the scene: his frame with the pot's oil look, his taps, his
// give-back and present buttons, and the drop of a held piece on him.
#include "clips/Tenpura.h"
#include "clips/Zadizozir.h"
#include "scene/MainScene.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"

void MainScene::zadizozirPhase() {
    if (!zadizozir) return;
    zadizozir->play_loop();
    if (nabe) {
        if (zadizozir->bodyFrame() == Zadizozir::OIL_POUR_FRAME) nabe->gotoAndPlay(3);
        if (sm_->oilTime <= 0 && nabe->currentFrame() >= 3) nabe->gotoAndStop(2);
    }
    const int flg = zadizozir->onButtonFlg;
    zadizozir->onButtonFlg = 0;
    if (flg & Zadizozir::BTN_TAP) {
        zadizozir->tap();
        sm_->addJissekiTassei(40, 1);
    } else if (flg & Zadizozir::BTN_CANCEL) {
        if (getTenpuraNum() >= StatusManager::TENPURA_MAX) return;
        GameServices::playSE("se_button");
        zadizozir->cancel([this](Tenpura& piece) { zadizozirCancelCallbackFunction(piece); });
        cancelMissionCount_ = sm_->missionZadizozirTargetCount;
        missionZadizozirGiveBack();
        sm_->addJissekiTassei(70, 1);
    } else if (flg & Zadizozir::BTN_FUKIDASHI) {
        GameServices::playSE("se_button");
        zadizozirPresent();
        zadizozir->fukidashiUpdate();
    }
}

void MainScene::zadizozirCancelCallbackFunction(Tenpura& piece) {
    if (!sm_) return;
    const rt::Point at = MyUtil::getGlobalPoint(piece.tenpuraB ? piece.tenpuraB : &piece);
    const rt::Point local = globalToLocal({TENPURA_PLACE_CIRCLE_CENTER_X, at.y});
    if (addTenpura(sm_->zadizozirTenpuraLevel, &local) != NO_SLOT) {
        sm_->zadizozirTenpuraLevel = 0;
        return;
    }
    // The pot filled while the piece was on its way: he keeps it, and it can be asked back
    // again; the gift and a radish mission's count stand as before the give-back.
    if (zadizozir && zadizozir->cancelButton) zadizozir->cancelButton->setVisible(true);
    sm_->gomiNum = std::min(sm_->gomiNum + 1, StatusManager::GOMI_NUM_MAX);
    if (zadizozir) zadizozir->fukidashiUpdate();
    if (sm_->missionZadizozirTargetCount != cancelMissionCount_) {
        sm_->missionZadizozirTargetCount = cancelMissionCount_;
        missionKanbanUpdate();
    }
}

bool MainScene::zadizozirDrop(int slot) {
    if (!zadizozir || !tenpuraTemp || !zadizozirCollision(tenpuraTemp)) return false;
    const int level = tenpuraTemp->level;
    const bool takes =
        (level < sm_->tenpuraMaxLevel || level >= StatusManager::TENPURA_LEVEL_MAX) &&
        !zadizozir->isCancelBeforeCallback();
    if (!takes) {
        // He will not take it (or is handing his last one back): the piece goes back where
        // the copy is.
        if (zadizozir->watasenaiMC) {
            zadizozir->watasenaiMC->setVisible(true);
            zadizozir->watasenaiMC->gotoAndPlay(2);
        }
        if (Tenpura* held = sm_->tenpuraVec[static_cast<std::size_t>(slot)].get()) {
            held->setXY(tenpuraTemp->x(), tenpuraTemp->y());
            held->setVisible(true);
        }
        return true;
    }
    GameServices::playSE("se_gomi");
    deleteTenpura(slot);
    zadizozir->gomi(level);
    missionZadizozirGift(level);
    for (int n : {33, 34, 35}) sm_->addJissekiTassei(n, 1);
    return true;
}
