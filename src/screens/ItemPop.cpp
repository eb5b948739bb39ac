/*
 * Lists the items with their counts and sends a pressed use button on to ItemUseKakuninPop.
 * _start() gets each button's look from useButtonLook(), and the look serves both as the clip's
 * frame and as the test for whether the button takes input. serve() turns the bit back into an
 * item number and leaves the list open behind the confirmation.
 */
#include "screens/ItemPop.h"

#include "runtime/display/TextField.h"
#include "screens/ItemText.h"
#include "screens/ItemUseKakuninPop.h"
#include "screens/PopupHost.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

ItemPop::ItemPop()
    : Popup("ItemPop",
            {"useButton1", "useButton2", "useButton3", "useButton4", "useButton5", "closeButton"},
            "useButton3") {}

int ItemPop::useButtonLook(int itemNo, int count, int tenpuraNum) {
    // This item is tested first because a count of 0 still leaves it usable, through a video; the
    // next check would turn it into LOOK_NONE.
    if (itemNo == StatusManager::ITEM_TYPE_MINI_GAME_TICKET)
        return count > 0 ? LOOK_NORMAL : LOOK_DOUGA;
    if (count <= 0) return LOOK_NONE;
    if (itemNo == StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET &&
        tenpuraNum >= StatusManager::TENPURA_MAX)
        return LOOK_NABE_FULL;
    return LOOK_NORMAL;
}

int ItemPop::itemOfBit(int bit) {
    // Item n has bit n - 1: bit 4 is 1 << 2 and gives item 3. BTN_CLOSE matches no item and gives
    // 0.
    for (int i = 1; i <= StatusManager::ITEM_MAX; ++i)
        if (bit == 1 << (i - 1)) return i;
    return 0;
}

void ItemPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    const int pot = scene ? scene->getTenpuraNum() : 0;
    for (int i = 1; i <= StatusManager::ITEM_MAX; ++i) {
        const int count = sm ? sm->itemVec[static_cast<std::size_t>(i)] : 0;
        if (auto* t = text(TEXT_NAMES[static_cast<std::size_t>(i)]))
            t->setHtmlText(ItemText::html(i, 30));
        if (auto* t = text("itemNum" + std::to_string(i) + "Text"))
            t->setText(std::to_string(count));
        const std::string button = "useButton" + std::to_string(i);
        const int look = useButtonLook(i, count, pot);
        if (rt::Clip* c = control(button)) c->gotoAndStop(look);
        enableControl(button, look == LOOK_NORMAL || look == LOOK_DOUGA);
    }
    enableControl("closeButton", true);
}

void ItemPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    if (bit == BTN_CLOSE) {
        GameServices::playSE("se_button");
        close();
        return;
    }
    if (const int item = itemOfBit(bit)) {
        GameServices::playSE("se_button");
        scene->popups().open<ItemUseKakuninPop>(item);
    }
}
