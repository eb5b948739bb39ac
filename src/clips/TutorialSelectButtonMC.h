#pragma once

#include "clips/TutorialOverlayClip.h"

// The opening's two answers to the radish's question. Either press sets its bit; both lead
// on the same way. It comes in when the scene plays it from frame 3 and rests at SHOWN_STOP.
class TutorialSelectButtonMC : public TutorialOverlayClip {
  public:
    static constexpr int BTN_YES1 = 1;
    static constexpr int BTN_YES2 = 2;
    static constexpr int SHOWN_STOP = 12;

    int onButtonFlg = 0;

    TutorialSelectButtonMC();
};
