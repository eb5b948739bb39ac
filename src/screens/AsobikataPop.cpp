/*
 * Pages through a clip whose frames are the pages: serve() moves pageNo within 1 to pageCount(),
 * and pageDisplay() brings the arrows and the frame into line with it.
 */
#include "screens/AsobikataPop.h"

#include "ui/GameServices.h"

AsobikataPop::AsobikataPop() : Popup("AsobikataPop", {"closeButton", "nextButton", "prevButton"}) {}

void AsobikataPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    pageNo = 1;
    pageDisplay();
    enableControls();
}

int AsobikataPop::pageCount() const {
    const rt::Clip* pages = control("asobikataMC");
    // Without the page clip there is one page, so both arrows stay hidden.
    return pages ? pages->totalFrames() : 1;
}

void AsobikataPop::nextPage() {
    if (pageNo < pageCount()) ++pageNo;
    pageDisplay();
}

void AsobikataPop::prevPage() {
    if (pageNo > 1) --pageNo;
    pageDisplay();
}

void AsobikataPop::pageDisplay() {
    // With 3 pages, page 1 shows only next, page 2 both, page 3 only prev.
    if (auto* next = control("nextButton")) next->setVisible(pageNo < pageCount());
    if (auto* prev = control("prevButton")) prev->setVisible(pageNo > 1);
    if (auto* pages = control("asobikataMC")) pages->gotoAndStop(pageNo);
}

void AsobikataPop::serve(int bit) {
    GameServices::playSE("se_button");
    if (bit == BTN_CLOSE)
        close();
    else if (bit == BTN_NEXT)
        nextPage();
    else if (bit == BTN_PREV)
        prevPage();
}
