#include "screens/ItemUseKakuninPop.h"

#include "app/Main.h"
#include "runtime/display/TextField.h"
#include "screens/ItemText.h"
#include "state/Pro.h"
#include "state/StatusManager.h"

ItemUseKakuninPop::ItemUseKakuninPop() : Popup("ItemUseKakuninPop", {"useButton", "closeButton"}) {}

std::string ItemUseKakuninPop::itemNumHtml(int itemNo, int count) {
    const bool ticket = itemNo <= StatusManager::ITEM_TYPE_MINI_GAME_TICKET;
    return "残り<font color=\"#FF7B38\">" + std::to_string(count) + "</font>" +
           (ticket ? "枚" : "コ");
}

void ItemUseKakuninPop::_start(MainScene* scene, int itemNo) {
    useItemNo = itemNo;
    Popup::_start(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    const int count = sm && itemNo >= 1 && itemNo <= StatusManager::ITEM_MAX
                          ? sm->itemVec[static_cast<std::size_t>(itemNo)]
                          : 0;
    if (auto* picture = dynamic_cast<rt::Clip*>(part("mc.itemMC"))) picture->gotoAndStop(itemNo);
    if (auto* t = text("itemNameText")) t->setText(ItemText::name(itemNo));
    if (auto* t = text("itemSetsumeiText")) t->setText(ItemText::description(itemNo));
    if (auto* icon = part("mc.agePointsMC"))
        icon->setVisible(itemNo == StatusManager::ITEM_TYPE_OIL);
    if (auto* t = text("itemNumText")) t->setHtmlText(itemNumHtml(itemNo, count));
    const bool none = count <= 0 && (itemNo == StatusManager::ITEM_TYPE_MINI_GAME_TICKET ||
                                     itemNo == StatusManager::ITEM_TYPE_AUTO_MERGE_LIGHT);
    if (rt::Clip* use = control("useButton")) use->gotoAndStop(none ? 2 : 1);
    enableControl("useButton", true);
    enableControl("closeButton", true);
}
