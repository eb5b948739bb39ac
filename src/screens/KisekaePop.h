#pragma once

#include <array>

#include "screens/Popup.h"

class KisekaeItem;
class Zadizozir;

// The dress-up screen: the money, a preview of the radish in what he wears, and the items of
// one of three kinds (heads, accessories, bases) twelve a page. An owned item is worn at a tap;
// a tap on one not owned is for the owner, which opens the popup its cell's marks call for.
class KisekaePop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_NEXT = 2;
    static constexpr int BTN_PREV = 4;
    static constexpr int BTN_TAB1 = 8;
    static constexpr int BTN_TAB2 = 16;
    static constexpr int BTN_TAB3 = 32;

    // Its own timeline: it opens over 3 to 12 and closes over 13 to 16.
    static constexpr int KISEKAE_OPEN_STOP = 12;
    static constexpr int KISEKAE_CLOSE_FROM = 13;
    static constexpr int KISEKAE_LAST_FRAME = 16;
    static constexpr int PAGE_KOUMOKU_MAX = 12;
    static constexpr int TAB_MAX = 3;

    KisekaePop();
    void _start(IFPopupScene* scene);
    // The screen's own bits, then its twelve cells, in one step.
    void step() override;
    void serve(int bit) override;
    void _delete() override;

    void nextPage();
    void prevPage();
    void tab1() { changeTab(1); }
    void tab2() { changeTab(2); }
    void tab3() { changeTab(3); }
    // Wears an owned item of the shown kind on the preview and on the scene's radish; the item
    // worn before goes back to owned. An item already worn changes nothing.
    void changeSoubi(int itemNo);
    // Redraws the page buttons, the page number and the twelve cells.
    void pageUpdate() override;
    // Shows the money.
    void headerUpdate();
    void secondUpdate() override { headerUpdate(); }

    int getPageNo() const { return pageNo_; }
    int getTabNo() const { return tabNo_; }
    int pageCount(int tab) const;
    // The item a cell (0 to 11) shows on the page shown.
    int itemNoOf(int cell) const { return (pageNo_ - 1) * PAGE_KOUMOKU_MAX + 1 + cell; }
    Zadizozir* preview() const;

    // The twelve cells of the list; the owner reads their taps and marks.
    std::array<KisekaeItem*, PAGE_KOUMOKU_MAX> kisekaeItems{};

  private:
    void changeTab(int tab);
    // The tapped cells: a locked item opens its offer, an owned one is worn.
    void cellStep();
    void preparePreview();

    int pageNo_ = 1;
    int tabNo_ = 1;
    std::array<int, TAB_MAX + 1> pageCounts_{};
};
