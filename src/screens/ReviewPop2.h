#pragma once

#include "screens/Popup.h"

// The store-review prompt's second question: the second answer opens the store's review page;
// both lead to the last card.
class ReviewPop2 : public Popup {
  public:
    static constexpr int BTN_REVIEW1 = 1;
    static constexpr int BTN_REVIEW2 = 2;

    ReviewPop2();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
};
