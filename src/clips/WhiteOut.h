#pragma once

#include "clips/StagedClip.h"

// The ending's white flash inside the tutorial message: it whitens over 3 to 24 and holds
// there until close(), then clears over 25 to 46.
class WhiteOut : public StagedClip {
  public:
    static constexpr int HOLD_STOP = 24;
    static constexpr int CLOSE_FROM = 25;

    WhiteOut();
    void _start(IFMainScene* scene);
};
