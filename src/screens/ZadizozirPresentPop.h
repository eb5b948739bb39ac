#pragma once

#include "screens/Popup.h"

// Tells which item the radish mascot has given for the pieces fed to him; the item was added
// before it opened.
class ZadizozirPresentPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    // The frame of its opening on which the fanfare plays.
    static constexpr int SOUND_FRAME = 10;

    ZadizozirPresentPop();
    void _start(IFPopupScene* scene, int presentNo);
    void serve(int bit) override { closeOnFirstControl(bit); }
    int getPresentNo() const { return presentNo; }

  private:
    int presentNo = 0;
};
