/*
 * Keeps the kind and number a popup was opened on and draws that item's picture and name. startOn
 * has to run before showItem, which reads the two stored values.
 */
#include "screens/KisekaeItemPop.h"

#include "clips/KisekaeItem.h"
#include "runtime/display/TextField.h"

void KisekaeItemPop::startOn(IFPopupScene* scene, int kind, int no) {
    Popup::_start(scene);
    kisekaeItemType_ = kind;
    kisekaeItemNo_ = no;
}

KisekaeItem* KisekaeItemPop::cell() const {
    return dynamic_cast<KisekaeItem*>(part("mc.kisekaeItem"));
}

void KisekaeItemPop::showItem() {
    if (KisekaeItem* c = cell()) {
        c->changeBitmapData(KisekaeItem::itemPicture(kisekaeItemType_, kisekaeItemNo_));
        c->asPicture();
    }
    showName(KisekaeItem::itemData(kisekaeItemType_, kisekaeItemNo_, 1));
}

void KisekaeItemPop::showName(const std::string& name) {
    std::string line = name;
    // "A@B" becomes "AB"; a name without the mark passes through unchanged.
    if (const std::size_t at = line.find('@'); at != std::string::npos) line.erase(at, 1);
    if (auto* t = text("kisekaeItemNameText")) t->setText(line);
}
