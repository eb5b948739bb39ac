// Reward videos: the request on behalf of a popup, the one result, and the six grants.
#include "ads/AdManager.h"
#include "ads/RewardRequest.h"
#include "ads/VideoAdResult.h"
#include "clips/Gacha.h"
#include "scene/MainScene.h"
#include "screens/GachaDougaPop.h"
#include "screens/GachaPop.h"
#include "screens/HouchiBonusPop.h"
#include "screens/HouchiBonusRewardKanryouPop.h"
#include "screens/ItemPop.h"
#include "screens/JissekiSyousaiPop.h"
#include "screens/KisekaeDougaPop.h"
#include "screens/KisekaePop.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/KonaKaifukuPop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";
}  // namespace

void MainScene::requestRewardVideo(Popup& asker, const RewardRequest& request) {
    if (!main_ || !sm_) return;
    GameServices::playSE("se_button");
    if (StatusManager::TEST_FLG) {
        grantReward(request, &asker);
        return;
    }
    AdManager* ad = main_->adManager;
    if (!ad) return;
    auto self = std::dynamic_pointer_cast<Popup>(asker.shared_from_this());
    // The facade keeps one request: a popup still waiting on a replaced one is told it ended.
    if (auto old = rewardAsker_.lock(); old && old != self && old->isVideoPending())
        old->finishVideo(VideoAdResult::CANCELED);
    rewardAsker_ = self;
    asker.videoRequested(request);
    std::weak_ptr<Popup> weakAsker = self;
    const rt::LifeToken scene = token();
    ad->playRewardedAd(request.placement, [this, scene, weakAsker,
                                           request](const std::string& result) {
        if (scene.expired() || !main_) {
            Log::logWarning(
                kLogName, "finishVideo() @ 動画を頼んだシーンがもうありません。Result: " + result);
            return;
        }
        auto pop = weakAsker.lock();
        if (pop && !pop->isDeleted())
            pop->finishVideo(result);
        else
            rewardResultWithoutAsker(request, result);
    });
}

void MainScene::rewardResultWithoutAsker(const RewardRequest& request, const std::string& result) {
    Log::logInfo(kLogName, "finishVideo() @ 動画を頼んだポップアップはもうありません。Event:" +
                               request.placement + " Result: " + result);
    // The idle clock, held while the video was asked for, runs again whatever the result.
    if (request.placement == RewardRequest::HOUCHI_BONUS) main_->pro->setChudanOK_money(1);
    if (result == VideoAdResult::FINISHED) {
        grantReward(request);
    } else if (request.placement == RewardRequest::MINI_GAME_TICKET &&
               (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT)) {
        // The ticket's video is answered by the scene itself, whatever became of the list.
        openDougaMissPop();
    }
}

namespace {
// The asking popup is the one held of its kind and has not begun to close.
bool isOpenAsker(const Popup* asker, const Popup* held) {
    return asker && held == asker && !asker->isDeleted() && asker->stat > 0 &&
           asker->currentFrame() < Popup::CLOSE_FROM;
}
}  // namespace

void MainScene::grantReward(const RewardRequest& request, Popup* asker) {
    const std::string& p = request.placement;
    if (p == RewardRequest::HOUCHI_BONUS)
        setRewardHouchiBonus();
    else if (p == RewardRequest::JISSEKI_HINT)
        setRewardJissekiHint(request.jissekiNo, asker);
    else if (p == RewardRequest::KISEKAE)
        setRewardKisekae(request.kisekaeType, request.kisekaeNo, asker);
    else if (p == RewardRequest::GACHA)
        setRewardGacha();
    else if (p == RewardRequest::KONA_KAIFUKU)
        setRewardKonaKaifuku();
    else if (p == RewardRequest::MINI_GAME_TICKET)
        setRewardMiniGameTicket();
    else
        Log::logError(kLogName, "grantReward() @ 知らない動画リワードです: " + p);
}

void MainScene::setRewardHouchiBonus() {
    if (!sm_) return;
    sm_->getRewardHouchiBonus = true;
    sm_->houchiMoney *= 2;
    sm_->addMoney(sm_->houchiMoney);
    main_->pro->setChudanOK_money(1);
    popups_.open<HouchiBonusRewardKanryouPop>();
    popups_.closeIfRunning<HouchiBonusPop>();
    sm_->addJissekiTassei(24, 1);
    sm_->addLog("動画リワード：放置ボーナス", ++sm_->logRewardHouchiBonusNum);
}

void MainScene::setRewardJissekiHint(int jissekiNo, Popup* asker) {
    if (!sm_) return;
    if (jissekiNo < 1 || jissekiNo > StatusManager::JISSEKI_MAX) {
        Log::logError(kLogName, "setRewardJissekiHint() @ 実績番号がありません: " +
                                    std::to_string(jissekiNo));
        return;
    }
    sm_->getRewardJissekiHint = true;
    sm_->jissekiHint[static_cast<std::size_t>(jissekiNo)] = 1;
    // The record of the request gets the hint; only the page that asked, still open, is
    // redrawn.
    if (isOpenAsker(asker, popups_.get<JissekiSyousaiPop>())) asker->pageUpdate();
    sm_->addJissekiTassei(24, 1);
    sm_->addLog("動画リワード：実績ヒント", ++sm_->logRewardJissekiHintNum);
}

void MainScene::setRewardKisekae(int kisekaeType, int kisekaeNo, Popup* asker) {
    if (!sm_) return;
    const std::span<int> states = sm_->kisekaeItems(kisekaeType);
    int* item = kisekaeNo >= 1 && static_cast<std::size_t>(kisekaeNo) < states.size()
                    ? &states[static_cast<std::size_t>(kisekaeNo)]
                    : nullptr;
    if (!item) {
        Log::logError(kLogName, "setRewardKisekae() @ 着せ替えアイテムがありません: " +
                                    std::to_string(kisekaeType) + "-" + std::to_string(kisekaeNo));
        return;
    }
    sm_->getRewardKisekae = true;
    // Owned, not worn; a worn item stays worn.
    if (*item < 1) *item = 1;
    if (KisekaePop* book = popups_.get<KisekaePop>(); book && book->stat > 0) book->pageUpdate();
    // Another item's offer opened since is left open.
    if (isOpenAsker(asker, popups_.get<KisekaeDougaPop>())) asker->close();
    for (int n : {24, 31, 32}) sm_->addJissekiTassei(n, 1);
    sm_->addLog("動画リワード：着せ替え", ++sm_->logRewardKisekaeNum);
}

void MainScene::setRewardGacha() {
    if (!sm_) return;
    sm_->getRewardGacha = true;
    sm_->gachaFlg = 2;
    // The slot's lucky look.
    if (gacha)
        for (rt::Clip* look : {gacha->gachaMain, gacha->ball})
            if (look) look->gotoAndStop(2);
    popups_.closeIfRunning<GachaDougaPop>();
    popups_.closeIfRunning<GachaPop>();
    sm_->addJissekiTassei(24, 1);
    sm_->addLog("動画リワード：ガチャ", ++sm_->logRewardGachaNum);
}

void MainScene::setRewardKonaKaifuku() {
    if (!sm_) return;
    sm_->getRewardKonaKaifuku = true;
    sm_->addKonaInterval(-StatusManager::KONA_INTERVAL_MAX);
    popups_.closeIfRunning<KonaKaifukuDougaKakuninPop>();
    popups_.closeIfRunning<KonaKaifukuPop>();
    for (int n : {13, 14, 24}) sm_->addJissekiTassei(n, 1);
    sm_->addLog("動画リワード：粉補充", ++sm_->logRewardKonaKaifukuNum);
}

void MainScene::setRewardMiniGameTicket() {
    if (!sm_) return;
    sm_->getRewardMiniGameTicket = true;
    // The video stands in for one ticket. A game already running keeps its place, and the
    // watched video is paid as a ticket for the next one.
    if (!startMiniGame()) sm_->addItem(StatusManager::ITEM_TYPE_MINI_GAME_TICKET, 1);
    popups_.closeIfRunning<ItemPop>();
    for (int n : {24, 78, 79, 80}) sm_->addJissekiTassei(n, 1);
    sm_->addLog("動画リワード：ミニゲームチケット", ++sm_->logRewardMiniGameTicketNum);
}
