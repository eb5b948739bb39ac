#include "screens/ItemUseKakuninPop.h"

#include <optional>

#include "runtime/display/TextField.h"
#include "screens/ItemPop.h"
#include "screens/ItemText.h"
#include "screens/PopupHost.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

ItemUseKakuninPop::ItemUseKakuninPop() : Popup("ItemUseKakuninPop", {"useButton", "closeButton"}) {}

std::string ItemUseKakuninPop::itemNumHtml(int itemNo, int count) {
    const bool ticket = itemNo <= StatusManager::ITEM_TYPE_MINI_GAME_TICKET;
    return "残り<font color=\"#FF7B38\">" + std::to_string(count) + "</font>" +
           (ticket ? "枚" : "コ");
}

void ItemUseKakuninPop::placeIcon(rt::DisplayObject& icon, rt::TextField* description,
                                  bool wanted) {
    // The icon stands in the room its description leaves, wherever that room was laid out;
    // a description that leaves none shows no icon.
    const std::string plain = description ? description->text() : "";
    const int gap = ItemText::iconGapAt(plain);
    std::optional<rt::Rect> first, second;
    if (wanted && gap >= 0) {
        first = description->getCharBoundaries(gap);
        second = description->getCharBoundaries(gap + 1);
    }
    icon.setVisible(first && second);
    if (!first || !second) return;
    // Both spaces on one line: the icon between them; a room split by a line break: the
    // first space's place.
    const double right =
        second->y == first->y ? second->x + second->width : first->x + first->width;
    icon.setXY(description->x() + (first->x + right) / 2,
               description->y() + first->y + first->height / 2);
}

void ItemUseKakuninPop::_start(IFPopupScene* scene, int itemNo) {
    useItemNo = itemNo;
    Popup::_start(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    const int count = sm && itemNo >= 1 && itemNo <= StatusManager::ITEM_MAX
                          ? sm->itemVec[static_cast<std::size_t>(itemNo)]
                          : 0;
    if (auto* picture = dynamic_cast<rt::Clip*>(part("mc.itemMC"))) picture->gotoAndStop(itemNo);
    if (auto* t = text("itemNameText")) t->setText(ItemText::name(itemNo));
    rt::TextField* description = text("itemSetsumeiText");
    if (description) description->setText(ItemText::description(itemNo));
    if (auto* icon = part("mc.agePointsMC"))
        placeIcon(*icon, description, itemNo == StatusManager::ITEM_TYPE_OIL);
    if (auto* t = text("itemNumText")) t->setHtmlText(itemNumHtml(itemNo, count));
    const bool none = count <= 0 && (itemNo == StatusManager::ITEM_TYPE_MINI_GAME_TICKET ||
                                     itemNo == StatusManager::ITEM_TYPE_AUTO_MERGE_LIGHT);
    if (rt::Clip* use = control("useButton")) use->gotoAndStop(none ? 2 : 1);
    enableControl("useButton", true);
    enableControl("closeButton", true);
}

void ItemUseKakuninPop::serve(int bit) {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm) return;
    if (bit == BTN_CLOSE) {
        GameServices::playSE("se_button");
        close();
        return;
    }
    if (bit != BTN_USE) return;
    const int item = getUseItemNo();
    PopupHost& popups = scene->popups();
    if (item == StatusManager::ITEM_TYPE_MINI_GAME_TICKET &&
        sm->itemVec[StatusManager::ITEM_TYPE_MINI_GAME_TICKET] <= 0) {
        // No ticket: one game for a video. The list waits for the result with its ticket
        // button off; opened from the HUD there is no list, and the confirmation asks.
        ItemPop* list = popups.get<ItemPop>();
        Popup* asker = list && list->stat > 0 ? static_cast<Popup*>(list) : this;
        scene->requestRewardVideo(*asker, {RewardRequest::MINI_GAME_TICKET});
        close();
        return;
    }
    GameServices::playSE("se_button");
    scene->useItem(item);
    close();
    popups.closeIfRunning<ItemPop>();
    scene->buttonUpdate();
}
