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
