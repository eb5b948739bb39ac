/*
 * Shows one tempura level at a time, with its number, texts and picture, and lets the player page,
 * flip between the raw and fried look, or open the share popup. pageNo_ is the level itself, and
 * pageUpdate() redraws everything from it after each move. Which look is shown is not stored: it
 * is read back from the visibility of the piece's two pictures.
 */
#include "screens/ZukanSyousaiPop.h"

#include <algorithm>

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "screens/PopupHost.h"
#include "screens/SharePop.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"

ZukanSyousaiPop::ZukanSyousaiPop()
    : Popup("ZukanSyousaiPop",
            {"closeButton", "nextButton", "prevButton", "cameraButton", "tenpuraChangeABButton"}) {}

void ZukanSyousaiPop::_start(IFPopupScene* scene, int pageNo) {
    Popup::_start(scene);
    // Held to 1 up to the highest level before the first drawing, which uses it for the table and
    // picture lookups: 0 becomes 1.
    pageNo_ = std::clamp(pageNo, 1, StatusManager::TENPURA_LEVEL_MAX);
    pageUpdate();
    for (const char* c :
         {"closeButton", "nextButton", "prevButton", "cameraButton", "tenpuraChangeABButton"})
        enableControl(c, true);
}

void ZukanSyousaiPop::nextPage() {
    if (pageNo_ < StatusManager::TENPURA_LEVEL_MAX) ++pageNo_;
    pageUpdate();
}

void ZukanSyousaiPop::prevPage() {
    if (pageNo_ > 1) --pageNo_;
    pageUpdate();
}

// A missing piece or fried picture counts as not fried.
bool ZukanSyousaiPop::showsFried() const {
    auto* piece = dynamic_cast<Tenpura*>(part("mc.tenpura"));
    return piece && piece->tenpuraB && piece->tenpuraB->visible();
}

void ZukanSyousaiPop::tenpuraChangeAB() {
    auto* piece = dynamic_cast<Tenpura*>(part("mc.tenpura"));
    if (!piece || !piece->tenpuraA || !piece->tenpuraB) return;
    // Read once before either picture changes. The raw one takes the fried one's old state and the
    // fried one the opposite, so exactly one shows afterwards.
    const bool fried = piece->tenpuraB->visible();
    piece->tenpuraA->setVisible(fried);
    piece->tenpuraB->setVisible(!fried);
}

void ZukanSyousaiPop::pageUpdate() {
    if (!mc || !main_ || !main_->pro) return;
    StatusManager* sm = main_->pro->statusManager.get();
    Tables* tables = main_->pro->tables.get();
    // With 25 levels bought, page 24 still has its next button and page 25 has none. Without a
    // StatusManager only level 1 counts as bought.
    const int bought = sm ? sm->tenpuraBuyMaxLevel : 1;
    // Forward paging ends at the highest level bought.
    if (rt::DisplayObject* next = control("nextButton"))
        next->setVisible(pageNo_ < StatusManager::TENPURA_LEVEL_MAX && pageNo_ + 1 <= bought);
    if (rt::DisplayObject* prev = control("prevButton")) prev->setVisible(pageNo_ > 1);
    if (auto* t = text("tenpuraNoText")) t->setText("NO." + MyUtil::formatZero(pageNo_, 3));
    if (tables) {
        if (auto* t = text("tenpuraNameText")) t->setText(tables->getTenpuraData(pageNo_, 1));
        if (auto* t = text("tenpuraSetsumeiText"))
            t->setText(Sutility::kaigyo_henkan(tables->getTenpuraData(pageNo_, 4)));
    }
    if (auto* piece = dynamic_cast<Tenpura*>(part("mc.tenpura"))) {
        BitmapDataMaster* bitmaps = main_->bitmapDataMaster;
        piece->changeBitmapData(bitmaps ? bitmaps->getTenpuraA(pageNo_) : nullptr,
                                bitmaps ? bitmaps->getTenpuraB(pageNo_) : nullptr);
        piece->level = pageNo_;
        // Each redraw goes back to the fried look, so a raw look chosen on one level does not
        // carry over to the next.
        if (piece->tenpuraA) piece->tenpuraA->setVisible(false);
        if (piece->tenpuraB) piece->tenpuraB->setVisible(true);
    }
}

void ZukanSyousaiPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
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
        case BTN_CAMERA:
            scene->popups().open<SharePop>(StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_ZUKAN,
                                           getPageNo());
            return;
        case BTN_CHANGE_AB:
            tenpuraChangeAB();
            return;
        default:
            return;
    }
}
