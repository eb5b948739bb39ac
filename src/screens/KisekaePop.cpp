/*
 * Runs the dress-up list: tab and page decide which item numbers the twelve cells show, and a
 * tapped cell either wears its item or opens one of three popups. In each step the base class goes
 * first, then cellStep reads and clears the taps the cells have gathered. Ownership lives in
 * StatusManager, where 1 is owned and 2 is worn, and after a change pageUpdate has the cells drawn
 * again.
 */
#include "screens/KisekaePop.h"

#include <span>

#include "clips/KisekaeItem.h"
#include "clips/Zadizozir.h"
#include "runtime/display/TextField.h"
#include "screens/KisekaeBuyPop.h"
#include "screens/KisekaeDougaPop.h"
#include "screens/KisekaeKaihouJoukenPop.h"
#include "screens/PopupHost.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

namespace {
void show(rt::DisplayObject* o, bool on) {
    if (o) o->setVisible(on);
}
}  // namespace

KisekaePop::KisekaePop()
    : Popup("KisekaePop",
            {"closeButton", "nextButton", "prevButton", "kisekaeList.kisekaeTabButton1",
             "kisekaeList.kisekaeTabButton2", "kisekaeList.kisekaeTabButton3"},
            "", Frames{KISEKAE_OPEN_STOP, KISEKAE_CLOSE_FROM, 0, {}}) {}

void KisekaePop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    // Cells are named from 1 but stored from 0. One that is not found, or is of another type,
    // stays null, which the loops over the cells test for.
    for (int i = 0; i < PAGE_KOUMOKU_MAX; ++i)
        kisekaeItems[static_cast<std::size_t>(i)] =
            dynamic_cast<KisekaeItem*>(part("mc.kisekaeList.kisekaeItem" + std::to_string(i + 1)));
    pageNo_ = 1;
    tabNo_ = 1;
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    // Entry 0 of the states stands for no item, hence the size less one, and the division rounds
    // up: 26 entries are 25 items, and (25 + 11) / 12 gives 3 pages.
    for (int tab = 1; tab <= TAB_MAX; ++tab) {
        const std::size_t items = sm ? sm->kisekaeItems(tab).size() - 1 : 0;
        pageCounts_[static_cast<std::size_t>(tab)] =
            static_cast<int>((items + PAGE_KOUMOKU_MAX - 1) / PAGE_KOUMOKU_MAX);
    }
    if (auto* list = dynamic_cast<rt::Clip*>(part("mc.kisekaeList"))) list->gotoAndStop(tabNo_);
    preparePreview();
    // Comes after the cells, the tab and the page counts are set, since it reads all of them.
    pageUpdate();
    headerUpdate();
    for (const char* c :
         {"closeButton", "nextButton", "prevButton", "kisekaeList.kisekaeTabButton1",
          "kisekaeList.kisekaeTabButton2", "kisekaeList.kisekaeTabButton3"})
        enableControl(c, true);
}

void KisekaePop::preparePreview() {
    Zadizozir* z = preview();
    if (!z) return;
    // Always in his idle loop, whatever the scene's radish is doing; he wears what is worn
    // from his construction on. Nothing steps him or reads his taps.
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(z->meterWaku), z->oil,
                                 z->oilNakami, static_cast<rt::DisplayObject*>(z->fukidashiButton)})
        show(o, false);
    z->idle();
}

Zadizozir* KisekaePop::preview() const {
    return dynamic_cast<Zadizozir*>(part("mc.zadizozir"));
}

// The cells are released before the base class takes the popup down, and their pointers cleared so
// that no later loop reaches a released cell. A second call returns at once.
void KisekaePop::_delete() {
    if (isDeleted()) return;
    for (KisekaeItem*& cell : kisekaeItems) {
        if (cell) cell->_delete();
        cell = nullptr;
    }
    Popup::_delete();
}

// Tabs count from 1, so entry 0 of the counts is unused; a tab outside 1 to 3 has no pages.
int KisekaePop::pageCount(int tab) const {
    return tab >= 1 && tab <= TAB_MAX ? pageCounts_[static_cast<std::size_t>(tab)] : 0;
}

void KisekaePop::nextPage() {
    if (pageNo_ < pageCount(tabNo_)) ++pageNo_;
    pageUpdate();
}

void KisekaePop::prevPage() {
    if (pageNo_ > 1) --pageNo_;
    pageUpdate();
}

// Returns to page 1 because the kinds may differ in length, and the old page number could lie past
// the new tab's last page.
void KisekaePop::changeTab(int tab) {
    tabNo_ = tab;
    if (auto* list = dynamic_cast<rt::Clip*>(part("mc.kisekaeList"))) list->gotoAndStop(tab);
    pageNo_ = 1;
    pageUpdate();
}

void KisekaePop::pageUpdate() {
    if (!mc) return;
    show(control("nextButton"), pageNo_ < pageCount(tabNo_));
    show(control("prevButton"), pageNo_ > 1);
    if (auto* t = text("kisekaeList.pageNoText")) t->setText(std::to_string(pageNo_));
    // Page 2 starts at item 13. On a partly filled last page the numbers run past the last item,
    // and the cells are still updated with them: with 25 items, page 3 shows 25 in its first cell
    // and passes 26 to 36 to the rest.
    for (int i = 0; i < PAGE_KOUMOKU_MAX; ++i)
        if (KisekaeItem* cell = kisekaeItems[static_cast<std::size_t>(i)])
            cell->kisekaeItemUpdate(tabNo_, itemNoOf(i));
}

void KisekaePop::headerUpdate() {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (auto* t = text("moneyText"); t && sm)
        t->setHtmlText(Tutility::moneyPlainForm(Tutility::convertMoneyStyle(sm->money, true)));
}

// Without a state the span is empty, so the range test fails and only the redraw happens.
void KisekaePop::changeSoubi(int itemNo) {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    const std::span<int> states = sm ? sm->kisekaeItems(tabNo_) : std::span<int>{};
    const auto no = static_cast<std::size_t>(itemNo);
    // Only an owned item is put on; a worn one stays as it is.
    if (no >= 1 && no < states.size() && states[no] == 1) {
        // Worn entries of this kind go back to owned before the new one is set, which leaves a
        // single 2 per kind: with items 1 to 3 at 1, 2, 1, choosing item 3 gives 1, 1, 2.
        for (std::size_t i = 1; i < states.size(); ++i)
            if (states[i] == 2) states[i] = 1;
        states[no] = 2;
        Zadizozir* scene = owner() ? owner()->zadizozirClip() : nullptr;
        // The preview and the scene's radish are separate objects, so both must be told or they
        // would wear different things; either may be absent.
        for (Zadizozir* z : {preview(), scene}) {
            if (!z) continue;
            if (tabNo_ == 1) z->changeKisekaeItem1(itemNo);
            if (tabNo_ == 2) z->changeKisekaeItem2(itemNo);
            if (tabNo_ == 3) z->changeKisekaeItem3(itemNo);
        }
        sm->addJissekiTassei(36, 1);
    }
    pageUpdate();
}

void KisekaePop::step() {
    Popup::step();
    // The cells after the screen's own bits: a page or tab change of this frame applies.
    if (stat > 0) cellStep();
}

void KisekaePop::serve(int bit) {
    GameServices::playSE("se_button");
    switch (bit) {
        case BTN_CLOSE:
            close();
            return;
        case BTN_NEXT:
            nextPage();
            return;
        case BTN_PREV:
            prevPage();
            return;
        case BTN_TAB1:
            tab1();
            return;
        case BTN_TAB2:
            tab2();
            return;
        case BTN_TAB3:
            tab3();
            return;
        default:
            return;
    }
}

void KisekaePop::cellStep() {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm) return;
    const int tab = getTabNo();
    for (int i = 0; i < PAGE_KOUMOKU_MAX; ++i) {
        KisekaeItem* cell = kisekaeItems[static_cast<std::size_t>(i)];
        if (!cell) continue;
        const bool tapped = (cell->onButtonFlg & KisekaeItem::BTN_CELL) != 0;
        // Cleared for each cell found, so one tap acts once and is not served again in the next
        // frame.
        cell->onButtonFlg = 0;
        if (!tapped) continue;
        GameServices::playSE("se_button");
        const int no = itemNoOf(i);
        // What the cell's last drawing shows decides.
        rt::DisplayObject* misyoji = cell->getChildByName("kisekaeItemMisyoji");
        auto* waku = cell->child<rt::Clip>("kisekaeButtonWaku");
        // With the not-owned mark showing, the surrounding frame picks the popup: at WAKU_DOUGA
        // the video offer, at another position the unlock condition, and with no visible frame the
        // purchase.
        if (misyoji && misyoji->visible()) {
            if (waku && waku->visible() && waku->currentFrame() == KisekaeItem::WAKU_DOUGA)
                scene->popups().open<KisekaeDougaPop>(tab, no);
            else if (waku && waku->visible())
                scene->popups().open<KisekaeKaihouJoukenPop>(tab, no);
            else
                scene->popups().open<KisekaeBuyPop>(tab, no);
        } else {
            changeSoubi(no);
        }
        // Seen after the action, so a worn item's new mark stays until a later drawing.
        const std::span<int> notices = sm->kisekaeItemsNoticeFlg(tab);
        // Only a mark of 1 moves to 2; other values stay. The size test also covers cells whose
        // number lies past the last item.
        if (static_cast<std::size_t>(no) < notices.size() &&
            notices[static_cast<std::size_t>(no)] == 1)
            notices[static_cast<std::size_t>(no)] = 2;
    }
}
