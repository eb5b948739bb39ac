/*
 * Pays out a mini game prize and shows it, both in _start, so the prize is already in the state
 * before the player can press anything. The kind passed in selects the payment, the text and the
 * picture; closing only dismisses the popup.
 */
#include "screens/MiniGameHousyuuPop.h"

#include "clips/MiniGameResultEnsyutsu.h"
#include "runtime/display/TextField.h"
#include "screens/ItemText.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

MiniGameHousyuuPop::MiniGameHousyuuPop() : Popup("MiniGameHousyuuPop", {"closeButton"}) {}

void MiniGameHousyuuPop::_start(IFPopupScene* scene, int kind) {
    kind_ = kind;
    Popup::_start(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    auto* t = text("housyuuText");
    if (sm && kind == KIND_MONEY) {
        const double pay = MiniGameResultEnsyutsu::payFor(*sm);
        // Paid whether or not the text field exists; each _start pays again, so the popup must be
        // started once per prize.
        sm->addMoney(pay);
        if (t) {
            t->setHtmlText(Tutility::moneyPlainForm(Tutility::convertMoneyStyle(pay, true)));
            t->setX(-125);
        }
    } else if (sm && (kind == 2 || kind == 3)) {
        const int item = kind == 2 ? StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET
                                   : StatusManager::ITEM_TYPE_AGE_AGE_TICKET;
        sm->addItem(item, 1);
        if (t) {
            t->setText(ItemText::name(item));
            t->setX(-150);
        }
    }
    if (auto* mark = part("mc.housyuuAgePointMC")) mark->setVisible(kind == KIND_MONEY);
    // The kind doubles as the frame number: 2 shows frame 2.
    if (auto* picture = dynamic_cast<rt::Clip*>(part("mc.housyuuMC"))) picture->gotoAndStop(kind);
    enableControl("closeButton", true);
}
