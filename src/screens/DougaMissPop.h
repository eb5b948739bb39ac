#pragma once

#include "screens/Popup.h"

// The notice that a reward video failed or timed out; its message is in its art. The scene
// keeps one and starts it again on the next bad result.
class DougaMissPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;

    DougaMissPop();
    // Opens, or plays the opening again; it takes presses again even when it was closing.
    void _start(IFPopupScene* scene);
    void serve(int bit) override { closeOnFirstControl(bit); }
};
