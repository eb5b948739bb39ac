/*
 * Shows the idle earnings in houchiMoney and pays them out, plain through OK or doubled through a
 * video. houchiBonusUpdate() draws the amounts and the next ingredient, and can be called again at
 * any time because it sets every mark it shows. The video hooks and serve() together switch the OK
 * button and the setChudanOK_money() flag around a request.
 */
#include "screens/HouchiBonusPop.h"

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

HouchiBonusPop::HouchiBonusPop()
    : Popup("HouchiBonusPop", {"okButton", "rewardButton"}, "rewardButton") {}

// With 100 in hand, a bonus of 30 and a price of 150 this is true, as 130 falls short and 160 is
// enough. At a price of 120 it is false, because the plain bonus already covers it.
bool HouchiBonusPop::shiireOK(double money, double bonus, double price) {
    return money + bonus < price && money + bonus * 2 >= price;
}

void HouchiBonusPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    houchiBonusUpdate();
    // The popup can be started again while its video is pending, and OK must then stay off.
    enableControl("okButton", !isVideoPending());
}

void HouchiBonusPop::houchiBonusUpdate() {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    if (!sm) return;
    const double plain = sm->houchiMoney;
    const double doubled = plain * 2;
    if (auto* t = text("houchiBonusPriceText"))
        t->setHtmlText(Tutility::moneySmallDecimalsForm(Tutility::convertMoneyStyle(plain), "36"));
    if (auto* t = text("rewardPriceText"))
        t->setHtmlText(
            Tutility::moneySmallDecimalsForm(Tutility::convertMoneyStyle(doubled), "24"));
    // The ingredient offered is one level above the highest bought so far. Past TENPURA_LEVEL_MAX
    // there is no table row to read, so that case shows fixed texts and returns early.
    const int next = sm->tenpuraBuyMaxLevel + 1;
    auto* picture = dynamic_cast<Tenpura*>(part("mc.nextTenpura"));
    rt::DisplayObject* shiire = part("mc.shiireOKMC");
    rt::DisplayObject* levelMax = part("mc.levelMaxMC");
    if (next > StatusManager::TENPURA_LEVEL_MAX) {
        if (auto* t = text("nextTenpuraNameText")) t->setText("全部仕入れたヨ");
        if (auto* t = text("nextTenpuraSpecText")) t->setText("－－－－");
        if (picture) picture->setVisible(false);
        if (shiire) shiire->setVisible(false);
        if (levelMax) levelMax->setVisible(true);
        return;
    }
    if (tables) {
        if (auto* t = text("nextTenpuraNameText")) t->setText(tables->getTenpuraData(next, 1));
        if (auto* t = text("nextTenpuraSpecText"))
            t->setHtmlText(Tutility::moneyPerSecondForm(
                Tutility::convertMoneyStyle(Value(tables->getTenpuraData(next, 2)).toNumber())));
    }
    if (picture) {
        picture->setVisible(true);
        if (main_->bitmapDataMaster)
            picture->changeBitmapData(main_->bitmapDataMaster->getTenpuraA(next));
        if (picture->tenpuraA) picture->tenpuraA->setVisible(true);
        if (picture->tenpuraB) picture->tenpuraB->setVisible(false);
        picture->setScaleX(NEXT_TENPURA_SCALE);
        picture->setScaleY(NEXT_TENPURA_SCALE);
    }
    const double price = tables ? Value(tables->getTenpuraData(next, 3)).toNumber() : 0;
    // Without tables the price falls back to 0, so the mark is also tied to the tables being
    // there.
    if (shiire) shiire->setVisible(tables && shiireOK(sm->money, plain, price));
    if (levelMax) levelMax->setVisible(false);
}

void HouchiBonusPop::finishVideo(const std::string& result) {
    // Undoes the 0 that serve() set before the request.
    if (main_ && main_->pro) main_->pro->setChudanOK_money(1);
    Popup::finishVideo(result);
}

void HouchiBonusPop::videoRequested(const RewardRequest& request) {
    Popup::videoRequested(request);
    enableControl("okButton", false);
}

void HouchiBonusPop::videoEnded() {
    Popup::videoEnded();
    enableControl("okButton", true);
}

void HouchiBonusPop::serve(int bit) {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm || !main_ || !main_->pro) return;
    switch (bit) {
        case BTN_OK:
            GameServices::playSE("se_button");
            main_->pro->setChudanOK_money(1);
            // When getRewardHouchiBonus is set the plain amount is not added. The flag is cleared
            // on either path, so it holds for one payout only and the next bonus starts from
            // false.
            if (!sm->getRewardHouchiBonus) sm->addMoney(sm->houchiMoney);
            sm->getRewardHouchiBonus = false;
            close();
            return;
        case BTN_REWARD:
            // The video's own suspension must not restart the idle clock.
            main_->pro->setChudanOK_money(0);
            scene->requestRewardVideo(*this, {RewardRequest::HOUCHI_BONUS});
            return;
        default:
            return;
    }
}
