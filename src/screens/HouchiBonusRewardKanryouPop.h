#pragma once

#include "screens/Popup.h"

// The notice of the doubled idle bonus, paid.
class HouchiBonusRewardKanryouPop : public Popup {
  public:
    static constexpr int BTN_OK = 1;

    HouchiBonusRewardKanryouPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override { closeOnFirstControl(bit); }
};
