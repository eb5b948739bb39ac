#pragma once

#include "clips/TutorialOverlayClip.h"

// The pointing finger: rests at frame 2; played from frame 3 it comes in once (3 to 13) and
// then points on and on (14 to 37). The scene mirrors it for targets on the right.
class TutorialYubi3 : public TutorialOverlayClip {
  public:
    static constexpr int IN_FROM = 3;
    static constexpr int LOOP_FROM = 14;
    static constexpr int LOOP_LAST = 37;

    TutorialYubi3();
};
