#pragma once

#include "clips/TutorialOverlayClip.h"

// The tapping finger: rests at frame 1; played from frame 2 it taps over and over (2 to 35).
class TutorialYubi1 : public TutorialOverlayClip {
  public:
    static constexpr int LOOP_FROM = 2;
    static constexpr int LOOP_LAST = 35;

    TutorialYubi1();
};
