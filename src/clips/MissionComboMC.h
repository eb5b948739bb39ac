#pragma once

#include "clips/MissionSignBoard.h"

// The combo mission's board: merges in one chain reaction count.
class MissionComboMC : public MissionSignBoard {
  public:
    MissionComboMC() : MissionSignBoard("MissionComboMC") {}
};
