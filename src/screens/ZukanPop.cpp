/*
 * Draws a paged grid of twelve cells on one of two tabs, tempura levels or records, and turns taps
 * into paging, tab changes and detail popups. The page number and the inner clip's frame decide
 * what is drawn, and each method here that changes one of them ends in pageUpdate(), which redraws
 * the cells from the StatusManager. A cell tap stores the cell number and sets a bit; serve()
 * later turns that number into an entry by the page then shown.
 */
#include "screens/ZukanPop.h"

#include <algorithm>

#include "clips/JissekiMC.h"
#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "screens/JissekiSyousaiPop.h"
#include "screens/PopupHost.h"
#include "screens/ZukanSyousaiPop.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"

namespace {
std::string numberText(int n) {
    return "NO." + MyUtil::formatZero(n, 3);
}

void show(rt::DisplayObject* o, bool on) {
    if (o) o->setVisible(on);
}

// A cell's touch area takes taps or not; its inside stays one target, so a tap reports the
// area and its key.
void takesTaps(rt::DisplayObject* area, bool on) {
    if (area) area->setMouseEnabled(on);
}
}  // namespace

// The cells report through one bit; their touch areas carry the cell number as their key.
ZukanPop::ZukanPop()
    : Popup("ZukanPop", {"closeButton", "nextButton", "prevButton", "", "zukanChangeButton",
                         "jissekiChangeButton"}) {
    registerCells();
}

// Listeners are set once, at construction. Paging adds none: it only switches the touch areas on
// and off.
void ZukanPop::registerCells() {
    MyClickManager* cm = main_ ? main_->myClickManager : nullptr;
    if (!cm) return;
    for (int i = 1; i <= PAGE_KOUMOKU_MAX; ++i) {
        rt::DisplayObject* area = part("mc.koumoku" + std::to_string(i));
        if (!area) continue;
        cm->addEventListener(
            area,
            [this, cm](rt::MouseEvent& e) {
                // A second tap before the bit is served overwrites the number, so the latest cell
                // wins.
                onButtonNo = cm->getKey(e);
                onButtonFlg |= BTN_KOUMOKU;
            },
            token());
        cm->setKey(area, i);
        cm->setDownMeido(area, 0);
    }
}

void ZukanPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    pageNo_ = 1;
    pageUpdate();
    for (const char* c :
         {"closeButton", "nextButton", "prevButton", "zukanChangeButton", "jissekiChangeButton"})
        enableControl(c, true);
}

bool ZukanPop::isZukanTab() const {
    // A missing clip, or any frame but 2, counts as the tempura tab.
    return !mc || mc->currentFrame() != TAB_JISSEKI;
}

int ZukanPop::pageMax() const {
    return isZukanTab() ? ZUKAN_PAGE_MAX : JISSEKI_PAGE_MAX;
}

void ZukanPop::nextPage() {
    // Held to the tab's own pages, also when the hidden button's bit comes late.
    if (pageNo_ < pageMax()) ++pageNo_;
    pageUpdate();
}

void ZukanPop::prevPage() {
    if (pageNo_ > 1) --pageNo_;
    pageUpdate();
}

void ZukanPop::zukanChange() {
    changeTab(TAB_ZUKAN);
}

void ZukanPop::jissekiChange() {
    changeTab(TAB_JISSEKI);
}

// The frame moves first, because pageMax() and the drawing read the tab from it. The page goes
// back to 1 since the tabs differ in length: page 17 of the levels starts at entry 193, far past
// the 80 records.
void ZukanPop::changeTab(int frame) {
    if (mc) mc->gotoAndStop(frame);
    pageNo_ = 1;
    pageUpdate();
}

void ZukanPop::pageUpdate() {
    if (!mc || !main_ || !main_->pro || !main_->pro->statusManager) return;
    const bool zukan = isZukanTab();
    show(control("nextButton"), pageNo_ < pageMax());
    show(control("prevButton"), pageNo_ > 1);
    const int entries = zukan ? StatusManager::TENPURA_LEVEL_MAX : StatusManager::JISSEKI_MAX;
    for (int i = 1; i <= PAGE_KOUMOKU_MAX; ++i) {
        const std::string cell = (zukan ? "tenpura" : "jisseki") + std::to_string(i);
        rt::DisplayObject* area = part("mc.koumoku" + std::to_string(i));
        // Page 17 gives entries 193 to 204: cells 1 to 8 hold levels 193 to 200, and cells 9 to 12
        // are past the end.
        const int n = entryOf(i);
        // The last page's cells past the last entry are hidden and dead.
        show(part("mc." + cell), n <= entries);
        // Off before the cell is drawn; the draw methods turn it on again where the entry may
        // open. A cell skipped below so keeps no taps from the page shown before.
        takesTaps(area, false);
        if (n > entries) continue;
        if (zukan)
            drawTenpuraCell(cell, n, area);
        else
            drawJissekiCell(cell, n, area);
    }
    // Element 0 is passed over, as records count from 1. The mark looks at all records, whatever
    // page or tab is shown.
    const auto& flags = main_->pro->statusManager->jissekiNoticeFlg;
    show(part("mc.notice"),
         std::any_of(flags.begin() + 1, flags.end(), [](int f) { return f == 1; }));
}

// Relies on the null checks of pageUpdate(). With levels made up to 30 and bought up to 25, level
// 25 is in colour and opens, 28 is grey and takes no taps, and 31 has its picture hidden.
void ZukanPop::drawTenpuraCell(const std::string& cell, int n, rt::DisplayObject* area) {
    StatusManager& sm = *main_->pro->statusManager;
    BitmapDataMaster* bitmaps = main_->bitmapDataMaster;
    if (auto* t = text(cell + ".tenpuraNoText")) t->setText(numberText(n));
    auto* piece = dynamic_cast<Tenpura*>(part("mc." + cell + ".tenpura"));
    const bool made = n <= sm.tenpuraMaxLevel;
    const bool bought = n <= sm.tenpuraBuyMaxLevel;
    show(piece, made);
    if (made && piece) {
        rt::BitmapDataPtr fried = bitmaps ? bitmaps->getTenpuraB(n) : nullptr;
        // A grey copy made for this drawing; the shared picture stays in colour.
        if (!bought && fried) fried = Sutility::grayscale_filter(*fried);
        piece->showPicture(fried, true);
        piece->level = n;
    }
    if (auto* c = dynamic_cast<rt::Clip*>(part("mc." + cell))) c->gotoAndStop(bought ? 1 : 2);
    takesTaps(area, bought);
}

void ZukanPop::drawJissekiCell(const std::string& cell, int n, rt::DisplayObject* area) {
    StatusManager& sm = *main_->pro->statusManager;
    BitmapDataMaster* bitmaps = main_->bitmapDataMaster;
    if (auto* t = text(cell + ".jissekiNoWaku.jissekiNoText")) t->setText(numberText(n));
    if (auto* badge = dynamic_cast<JissekiMC*>(part("mc." + cell + ".jissekiMC"))) {
        const bool achieved = sm.isJissekiTassei(n);
        // Without the bitmaps the badge keeps the picture it had.
        if (bitmaps)
            badge->changeBitmapData(achieved ? bitmaps->getJissekiA(n) : bitmaps->getJissekiB(n));
        ClipHelpers::setScale(badge, JISSEKI_SCALE);
    }
    show(part("mc." + cell + ".notice"), sm.jissekiNoticeFlg[static_cast<std::size_t>(n)] == 1);
    // Every record opens: one not yet achieved opens on its hint.
    takesTaps(area, true);
}

void ZukanPop::serve(int bit) {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm) return;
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
        case BTN_KOUMOKU: {
            // The number is 0 until the first cell tap.
            if (onButtonNo < 1 || onButtonNo > PAGE_KOUMOKU_MAX) return;
            // Cell 5 on page 3 is entry 29.
            const int n = entryOf(onButtonNo);
            if (!isZukanTab()) {
                if (n <= StatusManager::JISSEKI_MAX) scene->popups().open<JissekiSyousaiPop>(n);
            } else if (n <= sm->tenpuraBuyMaxLevel) {
                // Only a bought level's cell takes taps; a late bit never opens another.
                scene->popups().open<ZukanSyousaiPop>(n);
            }
            return;
        }
        case BTN_ZUKAN_CHANGE:
            zukanChange();
            return;
        case BTN_JISSEKI_CHANGE:
            jissekiChange();
            return;
        default:
            return;
    }
}
