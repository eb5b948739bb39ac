/*
 * Shows houchiMoney as it stands, without doubling it again, and pays nothing itself. The single
 * OK button only closes the notice.
 */
#include "screens/HouchiBonusRewardKanryouPop.h"

#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

HouchiBonusRewardKanryouPop::HouchiBonusRewardKanryouPop()
    : Popup("HouchiBonusRewardKanryouPop", {"okButton"}) {}

void HouchiBonusRewardKanryouPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    // Without a status manager the amount text is left as it was and OK still works.
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    // The bonus is already the doubled amount.
    if (auto* t = text("rewardPriceText"); t && sm)
        t->setHtmlText(
            Tutility::moneySmallDecimalsForm(Tutility::convertMoneyStyle(sm->houchiMoney), "24"));
    enableControl("okButton", true);
}
