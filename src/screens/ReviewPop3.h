/*
 * A card with one control, whose press is left to the base class's closeOnFirstControl().
 */
#pragma once

#include "screens/Popup.h"

// The store-review prompt's last card.
class ReviewPop3 : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;

    ReviewPop3();
    void _start(IFPopupScene* scene);
    void serve(int bit) override { closeOnFirstControl(bit); }
};
