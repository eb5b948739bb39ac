#pragma once

#include <string>

#include "screens/Popup.h"

// The picture book of the 200 tempura levels and the list of the 80 records, one tab each,
// twelve cells a page. Bought levels show in colour and open their detail; levels made but not
// bought show grey; records always open, marked while achieved and not yet looked at.
class ZukanPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_NEXT = 2;
    static constexpr int BTN_PREV = 4;
    static constexpr int BTN_KOUMOKU = 8;
    static constexpr int BTN_ZUKAN_CHANGE = 16;
    static constexpr int BTN_JISSEKI_CHANGE = 32;

    static constexpr int ZUKAN_PAGE_MAX = 17;
    static constexpr int JISSEKI_PAGE_MAX = 7;
    static constexpr int PAGE_KOUMOKU_MAX = 12;
    // The inner clip's frames: the two tabs.
    static constexpr int TAB_ZUKAN = 1;
    static constexpr int TAB_JISSEKI = 2;
    static constexpr double JISSEKI_SCALE = 0.6;

    ZukanPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;

    void nextPage();
    void prevPage();
    void zukanChange();
    void jissekiChange();
    int getPageNo() const { return pageNo_; }
    bool isZukanTab() const;
    // The page count of the tab shown.
    int pageMax() const;
    // The entry (level or record) of cell 1 to 12 on the page shown.
    int entryOf(int cell) const { return (pageNo_ - 1) * PAGE_KOUMOKU_MAX + cell; }
    // Draws the page shown of the tab shown.
    void pageUpdate() override;

    // The cell (1 to 12) of the latest cell tap.
    int onButtonNo = 0;

  private:
    void registerCells();
    void drawTenpuraCell(const std::string& cell, int n, rt::DisplayObject* area);
    void drawJissekiCell(const std::string& cell, int n, rt::DisplayObject* area);
    void changeTab(int frame);

    int pageNo_ = 1;
};
