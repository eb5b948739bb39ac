#pragma once

#include "clips/MissionBoard.h"

// The board before the first mission: nothing to show.
class MissionNoneMC : public MissionBoard {
  public:
    MissionNoneMC() : MissionBoard("MissionNoneMC") {}
};
