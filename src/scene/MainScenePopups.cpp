// The popup driver: every popup field stepped once a frame in one fixed order, the lowest
// pressed control of each served, finished popups released; and what each control does.
#include "scene/MainScene.h"
#include "screens/AsobikataPop.h"
#include "screens/DougaMissPop.h"
#include "screens/EpPop.h"
#include "screens/GachaDougaPop.h"
#include "screens/GachaPop.h"
#include "screens/GohoubiUsePop.h"
#include "screens/HouchiBonusPop.h"
#include "screens/HouchiBonusRewardKanryouPop.h"
#include "screens/ItemPop.h"
#include "screens/ItemUseKakuninPop.h"
#include "screens/JissekiSyousaiPop.h"
#include "screens/KisekaeBuyPop.h"
#include "screens/KisekaeDougaPop.h"
#include "screens/KisekaeKaihouJoukenPop.h"
#include "screens/KisekaePop.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/KonaKaifukuPop.h"
#include "screens/MenuPop.h"
#include "screens/MiniGameHousyuuPop.h"
#include "screens/MiniGameNoticePop.h"
#include "screens/MissionChangeKakuninPop.h"
#include "screens/MissionPop.h"
#include "screens/NextTenpuraBuyKakuninPop.h"
#include "screens/NextTenpuraBuyKanryouPop.h"
#include "screens/ReshipiPop.h"
#include "screens/ReviewPop1.h"
#include "screens/ReviewPop2.h"
#include "screens/ReviewPop3.h"
#include "screens/SharePop.h"
#include "screens/TaniPop.h"
#include "screens/ZadizozirPresentPop.h"
#include "screens/ZukanPop.h"
#include "screens/ZukanSyousaiPop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";
}  // namespace

void MainScene::popupPhase() {
    stepStaged(menuPop, &MainScene::serveMenuPop);
    stepStaged(taniPop, &MainScene::serveCloseButton<TaniPop>);
    stepStaged(epPop, &MainScene::serveEpPop);
    stepReshipiPop();
    stepStaged(nextTenpuraBuyKakuninPop, &MainScene::serveNextTenpuraBuyKakuninPop);
    stepStaged(nextTenpuraBuyKanryouPop, &MainScene::serveNextTenpuraBuyKanryouPop);
    stepStaged(missionPop, &MainScene::serveMissionPop);
    stepStaged(missionChangeKakuninPop, &MainScene::serveMissionChangeKakuninPop);
    stepStaged(gohoubiUsePop, &MainScene::serveGohoubiUsePop);
    houchiBonusOpenRule();
    stepStaged(houchiBonusPop, &MainScene::serveHouchiBonusPop);
    stepStaged(houchiBonusRewardKanryouPop, &MainScene::serveHouchiBonusRewardKanryouPop);
    stepStaged(dougaMissPop, &MainScene::serveDougaMissPop);
    stepStaged(zukanPop, &MainScene::serveZukanPop);
    stepStaged(zukanSyousaiPop, &MainScene::serveZukanSyousaiPop);
    stepStaged(jissekiSyousaiPop, &MainScene::serveJissekiSyousaiPop);
    stepStaged(asobikataPop, &MainScene::serveAsobikataPop);
    stepKisekaePop();
    stepStaged(kisekaeBuyPop, &MainScene::serveKisekaeBuyPop);
    stepStaged(kisekaeDougaPop, &MainScene::serveKisekaeDougaPop);
    stepStaged(kisekaeKaihouJoukenPop, &MainScene::serveKisekaeKaihouJoukenPop);
    stepStaged(gachaPop, &MainScene::serveGachaPop);
    stepStaged(gachaDougaPop, &MainScene::serveGachaDougaPop);
    stepStaged(zadizozirPresentPop, &MainScene::serveZadizozirPresentPop);
    stepStaged(itemPop, &MainScene::serveItemPop);
    stepStaged(itemUseKakuninPop, &MainScene::serveItemUseKakuninPop);
    stepStaged(konaKaifukuPop, &MainScene::serveKonaKaifukuPop);
    stepStaged(konaKaifukuDougaKakuninPop, &MainScene::serveKonaKaifukuDougaKakuninPop);
    stepStaged(reviewPop1, &MainScene::serveReviewPop1);
    stepStaged(reviewPop2, &MainScene::serveReviewPop2);
    stepStaged(reviewPop3, &MainScene::serveCloseButton<ReviewPop3>);
    stepStaged(miniGameHousyuuPop, &MainScene::serveCloseButton<MiniGameHousyuuPop>);
    stepStaged(miniGameAsobikataPop, &MainScene::serveCloseButton<MiniGameAsobikataPop>);
    stepStaged(miniGameStartPop, &MainScene::serveCloseButton<MiniGameStartPop>);
    stepStaged(sharePop, &MainScene::serveSharePop);
}

template <class T>
void MainScene::serveCloseButton(T& pop, int bit) {
    if (bit != 1) return;
    GameServices::playSE("se_button");
    pop.close();
}

void MainScene::popupSecondUpdate() {
    for (Popup* p :
         {static_cast<Popup*>(kisekaePop.get()), static_cast<Popup*>(kisekaeBuyPop.get()),
          static_cast<Popup*>(gachaPop.get()), static_cast<Popup*>(konaKaifukuPop.get())})
        if (p && p->stat > 0) p->secondUpdate();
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
    const bool closing = houchiBonusPop && houchiBonusPop->currentFrame() >= Popup::CLOSE_FROM;
    if (closing || houchiBonusRewardKanryouPop) return;
    if (!houchiBonusPop) houchiBonusPop = rt::make<HouchiBonusPop>();
    insertBelow(houchiBonusPop, layerPopDummy);
    sm_->getRewardHouchiBonus = false;
    houchiBonusPop->_start(this);
}

void MainScene::openDougaMissPop() {
    if (!main_) return;
    if (!dougaMissPop) dougaMissPop = rt::make<DougaMissPop>();
    insertBelow(dougaMissPop, layerPopDummy);
    dougaMissPop->_start(this);
}

void MainScene::serveHouchiBonusPop(HouchiBonusPop& pop, int bit) {
    switch (bit) {
        case HouchiBonusPop::BTN_OK:
            GameServices::playSE("se_button");
            main_->pro->setChudanOK_money(1);
            if (!sm_->getRewardHouchiBonus) sm_->addMoney(sm_->houchiMoney);
            sm_->getRewardHouchiBonus = false;
            pop.close();
            return;
        case HouchiBonusPop::BTN_REWARD:
            // The video's own suspension must not restart the idle clock.
            main_->pro->setChudanOK_money(0);
            requestRewardVideo(pop, {RewardRequest::HOUCHI_BONUS});
            return;
        default:
            return;
    }
}

void MainScene::serveHouchiBonusRewardKanryouPop(HouchiBonusRewardKanryouPop& pop, int bit) {
    if (bit != HouchiBonusRewardKanryouPop::BTN_OK) return;
    GameServices::playSE("se_button");
    pop.close();
}

void MainScene::serveDougaMissPop(DougaMissPop& pop, int bit) {
    if (bit != DougaMissPop::BTN_CLOSE) return;
    GameServices::playSE("se_button");
    pop.close();
}

void MainScene::serveGachaDougaPop(GachaDougaPop& pop, int bit) {
    switch (bit) {
        case GachaDougaPop::BTN_MAWASU:
            GameServices::playSE("se_button");
            sm_->gachaFlg = 1;
            pop.close();
            closeIfRunning(gachaPop.get());
            return;
        case GachaDougaPop::BTN_DOUGA:
            requestRewardVideo(pop, {RewardRequest::GACHA});
            return;
        case GachaDougaPop::BTN_CLOSE:
            GameServices::playSE("se_button");
            pop.close();
            return;
        default:
            return;
    }
}

void MainScene::serveKonaKaifukuPop(KonaKaifukuPop& pop, int bit) {
    switch (bit) {
        case KonaKaifukuPop::BTN_BOWL:
            GameServices::playSE("se_mazeru");
            GameServices::playSE("se_konaYureru");
            sm_->addKonaInterval(-KonaKaifukuPop::STIR_SECONDS);
            if (sm_->konaInterval <= 0) pop.close();
            // A tap during a running stir shortens the wait but starts no second stir.
            if (pop.bowlAtRest()) pop.setTapFlg(true);
            pop.meterUpdate();
            for (int n : {6, 7, 8}) sm_->addJissekiTassei(n, 1);
            return;
        case KonaKaifukuPop::BTN_DOUGA:
            GameServices::playSE("se_button");
            openPopup(konaKaifukuDougaKakuninPop);
            return;
        case KonaKaifukuPop::BTN_CLOSE:
            GameServices::playSE("se_button");
            pop.close();
            return;
        default:
            return;
    }
}

void MainScene::serveKonaKaifukuDougaKakuninPop(KonaKaifukuDougaKakuninPop& pop, int bit) {
    switch (bit) {
        case KonaKaifukuDougaKakuninPop::BTN_DOUGA:
            requestRewardVideo(pop, {RewardRequest::KONA_KAIFUKU});
            return;
        case KonaKaifukuDougaKakuninPop::BTN_CLOSE:
            GameServices::playSE("se_button");
            pop.close();
            return;
        default:
            return;
    }
}

void MainScene::openSharePop(int pictureType, int pictureNo, bool fromSequence) {
    openStaged(sharePop, fromSequence ? layerEnsyutsuDummy : layerPopDummy, pictureType, pictureNo);
}

void MainScene::serveSharePop(SharePop& pop, int bit) {
    pop.serve(bit);
}
