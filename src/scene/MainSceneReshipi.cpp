// The recipe book and the purchase of the next level: what the book's buttons and drag do,
// the confirmation, the purchase itself and the card that celebrates it.
#include <algorithm>

#include "scene/MainScene.h"
#include "screens/NextTenpuraBuyKakuninPop.h"
#include "screens/NextTenpuraBuyKanryouPop.h"
#include "screens/ReshipiPop.h"
#include "screens/SharePop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/SysUtil.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";
}  // namespace

void MainScene::stepReshipiPop() {
    if (!reshipiPop) return;
    if (reshipiPop->stat > 0) {
        std::shared_ptr<ReshipiPop> pop = reshipiPop;
        pop->play_loop();
        const int flg = pop->onButtonFlg;
        pop->onButtonFlg = 0;
        serveReshipiPop(*pop, flg);
        return;
    }
    std::shared_ptr<ReshipiPop> done = std::move(reshipiPop);
    releaseStaged(*done);
}

void MainScene::serveReshipiPop(ReshipiPop& pop, int flg) {
    const int bought = sm_->tenpuraBuyMaxLevel;
    // Six levels or fewer make one page: the page controls and the knob change nothing.
    const bool paged = bought > ReshipiPop::RANGE_MAX;
    auto look = [](rt::Clip* button, int frame) {
        if (button) button->gotoAndStop(frame);
    };
    switch (StagedClip::lowestBit(flg, ReshipiPop::CHAIN_BITS)) {
        case ReshipiPop::BTN_PLUS_DOWN:
            if (!paged || pop.nextPageNo >= bought) break;
            GameServices::playSE("se_button");
            pop.nextPageNo = std::min(pop.nextPageNo + 1, bought);
            look(pop.plusButton(), 2);
            break;
        case ReshipiPop::BTN_PLUS_UP:
        case ReshipiPop::BTN_PLUS_OUT:
            look(pop.plusButton(), 1);
            break;
        case ReshipiPop::BTN_MINUS_DOWN:
            if (!paged || pop.nextPageNo <= ReshipiPop::RANGE_MAX) break;
            GameServices::playSE("se_button");
            pop.nextPageNo = std::max(pop.nextPageNo - 1, 1);
            look(pop.minusButton(), 2);
            break;
        case ReshipiPop::BTN_MINUS_UP:
        case ReshipiPop::BTN_MINUS_OUT:
            look(pop.minusButton(), 1);
            break;
        case ReshipiPop::BTN_SCROLL_BAR_DOWN:
            if (paged) pop.moveKnob(pop.onScrollBarX);
            pop.scrollBarDownFlg = true;
            break;
        case ReshipiPop::BTN_BUY:
            if (bought >= StatusManager::TENPURA_LEVEL_MAX || sm_->money < pop.nextTenpuraPrice)
                break;
            GameServices::playSE("se_button");
            openPopup(nextTenpuraBuyKakuninPop);
            break;
        case ReshipiPop::BTN_CLOSE:
            GameServices::playSE("se_button");
            pop.close();
            buttonUpdate();
            break;
        default:
            break;
    }
    // The drag, in the same frame: a release or a roll-out ends it, else the knob follows.
    if (flg & (ReshipiPop::BTN_UP | ReshipiPop::BTN_OUT))
        pop.scrollBarDownFlg = false;
    else if ((flg & ReshipiPop::BTN_MOVE) && pop.scrollBarDownFlg && paged)
        pop.moveKnob(pop.onScrollBarX);
}

void MainScene::serveNextTenpuraBuyKakuninPop(NextTenpuraBuyKakuninPop& pop, int bit) {
    switch (bit) {
        case NextTenpuraBuyKakuninPop::BTN_BUY:
            nextTenpuraBuy(pop);
            return;
        case NextTenpuraBuyKakuninPop::BTN_CLOSE:
            // The book stays open on its page; nothing is bought.
            GameServices::playSE("se_button");
            pop.close();
            buttonUpdate();
            return;
        default:
            return;
    }
}

void MainScene::nextTenpuraBuy(NextTenpuraBuyKakuninPop& pop) {
    Tables* tables = main_->pro ? main_->pro->tables.get() : nullptr;
    const double price =
        tables ? Value(tables->getTenpuraData(pop.nextTenpuraLevel, 3)).toNumber() : 0;
    // Tested again here, not only when the confirmation opened: what is paid must be there,
    // and nothing is sold beyond the last level.
    if (!tables || sm_->tenpuraBuyMaxLevel >= StatusManager::TENPURA_LEVEL_MAX ||
        sm_->money < price) {
        Log::logWarning(kLogName, "nextTenpuraBuy() @ 購入できません。 level: " +
                                      std::to_string(pop.nextTenpuraLevel));
        return;
    }
    GameServices::playSE("se_button");
    sm_->addMoney(-price);
    ++sm_->tenpuraBuyMaxLevel;
    // The next piece of the stock ring is the level just bought.
    sm_->tenpuraBuyFlg = true;
    sm_->addLog("天ぷら購入", sm_->tenpuraBuyMaxLevel);
    SysUtil::sendEventUnique("tenpuraBuy_" + MyUtil::formatZero(sm_->tenpuraBuyMaxLevel, 3));
    // The card copies the book, which closes only after it.
    openPopup(nextTenpuraBuyKanryouPop);
    closeIfRunning(reshipiPop.get());
    pop.close();
    // The range tops at the level bought, whatever page the book showed.
    sm_->reshipiPageNo = sm_->tenpuraBuyMaxLevel;
    buttonUpdate();
    if (sm_->tenpuraBuyMaxLevel >= StatusManager::TENPURA_LEVEL_MAX) sm_->addJissekiTassei(71, 1);
}

void MainScene::serveNextTenpuraBuyKanryouPop(NextTenpuraBuyKanryouPop& pop, int bit) {
    switch (bit) {
        case NextTenpuraBuyKanryouPop::BTN_CLOSE:
            GameServices::playSE("se_button");
            pop.close();
            buttonUpdate();
            showInterNow("nextTenpuraBuyKanryou");
            return;
        case NextTenpuraBuyKanryouPop::BTN_CAMERA:
            // The share popup opens over the card, which stays.
            GameServices::playSE("se_button");
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_NEXT_TENPURA_BUY_KANRYOU_POP,
                         pop.nextTenpuraLevel, false);
            return;
        default:
            return;
    }
}
