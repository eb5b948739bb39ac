#pragma once

#include "screens/Popup.h"

// The cleared mission's reward, shown by boost (1 flour, 2 tenkasu, 3 ticket) with one button
// that starts it; it cannot be dismissed otherwise.
class GohoubiUsePop : public Popup {
  public:
    static constexpr int BTN_USE = 1;

    GohoubiUsePop();
    void _start(IFPopupScene* scene, int boostType);
    void serve(int bit) override;
    int getBoostType() const { return boostType; }

  private:
    int boostType = 0;
};
