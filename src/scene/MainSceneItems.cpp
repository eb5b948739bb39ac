// The items: the item list and its confirmation, what each of the five items does, and the
// item-use clips over the pot with the VadAde ticket's firing.
#include "clips/UseAgeZanmai.h"
#include "clips/UseOil.h"
#include "clips/UseVadAde.h"
#include "scene/MainScene.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";
}  // namespace

bool MainScene::useItem(int itemNo) {
    if (!sm_ || itemNo < 1 || itemNo > StatusManager::ITEM_MAX) return false;
    int& count = sm_->itemVec[static_cast<std::size_t>(itemNo)];
    auto refuse = [&](const std::string& why) {
        Log::logWarning(kLogName,
                        "useItem() @ アイテム" + std::to_string(itemNo) + "は使えません: " + why);
        return false;
    };
    // The list's looks were set when it opened; the count and the pot are as they are now.
    if (count <= 0) return refuse("残りがありません");
    switch (itemNo) {
        case StatusManager::ITEM_TYPE_AGE_AGE_TICKET:
            if (useVadAde) return refuse("使用中です");
            // The result counts from the ticket's own start, whatever an earlier one left.
            sm_->vadAdeTicketHassyaScore = sm_->vadAdeTicketMergeScore = 0;
            openStaged(useVadAde, layerBoostEnsyutsuDummy);
            sm_->vadAdeTicketTime = StatusManager::VADADE_TICKET_TIME_MAX;
            for (int n : {25, 26, 27}) sm_->addJissekiTassei(n, 1);
            break;
        case StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET:
            if (useAgeZanmai) return refuse("使用中です");
            if (getTenpuraNum() >= StatusManager::TENPURA_MAX) return refuse("鍋がいっぱいです");
            openStaged(useAgeZanmai, layerBoostEnsyutsuDummy);
            for (int n : {75, 76, 77}) sm_->addJissekiTassei(n, 1);
            break;
        case StatusManager::ITEM_TYPE_MINI_GAME_TICKET:
            if (!startMiniGame()) return refuse("使用中です");
            for (int n : {78, 79, 80}) sm_->addJissekiTassei(n, 1);
            break;
        case StatusManager::ITEM_TYPE_OIL:
            // A second bottle while one is poured only sets the time back to full.
            if (!useOil) openStaged(useOil, layerBoostEnsyutsuDummy);
            sm_->oilTime = StatusManager::OIL_TIME_MAX;
            break;
        case StatusManager::ITEM_TYPE_AUTO_MERGE_LIGHT:
            if (!autoMerge()) return refuse("使用中です");
            break;
        default:
            return false;
    }
    sm_->addItem(itemNo, -1);
    return true;
}

void MainScene::useItemPhase() {
    stepStaged(useVadAde);
    if (useVadAde && useVadAde->stat > 0 && useVadAde->currentFrame() >= UseVadAde::HASSYA_FRAME &&
        getTenpuraNum() < StatusManager::TENPURA_MAX)
        tenpuraStockAddTenpura();
    stepStaged(useAgeZanmai);
    stepStaged(useOil);
}

void MainScene::ageZanmaiFill() {
    if (!sm_) return;
    for (int n = getTenpuraNum(); n < StatusManager::TENPURA_MAX; ++n)
        if (addTenpura(getAddTenpuraStockNextLevel(0)) == NO_SLOT) break;
}
