#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

// The level label under a piece: frame 1 ordinary, frame 2 at or above the record level.
class LevelHyouji : public rt::Clip {
  public:
    LevelHyouji();
    rt::TextField* levelText = nullptr;
};
