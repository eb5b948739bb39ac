#pragma once

#include "screens/Popup.h"

// The units of money, one page of art.
class TaniPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;

    TaniPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override { closeOnFirstControl(bit); }
};
