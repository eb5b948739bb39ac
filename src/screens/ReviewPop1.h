#pragma once

#include "screens/Popup.h"

// The store-review prompt's first question, with three answers (worded in the art): the first
// leads to the second question, the other two to the last card.
class ReviewPop1 : public Popup {
  public:
    static constexpr int BTN_REVIEW1 = 1;
    static constexpr int BTN_REVIEW2 = 2;
    static constexpr int BTN_REVIEW3 = 4;

    ReviewPop1();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
};
