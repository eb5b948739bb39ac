#pragma once

#include "screens/Popup.h"

// The purchase confirmation over the recipe book: the next level's ingredients, their income
// and price, to buy or to cancel. Its values and texts are those of the open book.
class NextTenpuraBuyKakuninPop : public Popup {
  public:
    static constexpr int BTN_BUY = 1;
    static constexpr int BTN_CLOSE = 2;

    NextTenpuraBuyKakuninPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;

    int nextTenpuraLevel = 0;
    double nextTenpuraSpec = 0;
    double nextTenpuraPrice = 0;

  private:
    // The purchase of the confirmed level, in one frame.
    void buy(IFPopupScene& scene);
};
