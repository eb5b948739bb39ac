#pragma once

#include "screens/Popup.h"

// One bought tempura level a page: its number, name, description and picture, raw or fried at
// the player's choice; pages through the bought levels and shares the one shown.
class ZukanSyousaiPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_NEXT = 2;
    static constexpr int BTN_PREV = 4;
    static constexpr int BTN_CAMERA = 8;
    static constexpr int BTN_CHANGE_AB = 16;

    ZukanSyousaiPop();
    void _start(IFPopupScene* scene, int pageNo);
    void serve(int bit) override;

    void nextPage();
    void prevPage();
    // Shows the other look of the level.
    void tenpuraChangeAB();
    int getPageNo() const { return pageNo_; }
    // Draws the level shown, on its fried look.
    void pageUpdate() override;
    // The fried look shows (else the raw one).
    bool showsFried() const;

  private:
    int pageNo_ = 1;
};
