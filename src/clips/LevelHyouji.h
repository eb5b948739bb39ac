#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

// The level label under a piece: frame 1 ordinary, frame 2 at or above the record level.
class LevelHyouji : public rt::Clip {
  public:
    static void bindSymbol();

    LevelHyouji();
    // Stops its animation, drops its touch targets and empties it. A second call does nothing.
    void _delete();

    rt::TextField* levelText = nullptr;

  private:
    bool deleted_ = false;
};
