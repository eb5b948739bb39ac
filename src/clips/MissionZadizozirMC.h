#pragma once

#include "clips/MissionSignBoard.h"

// The radish mission's board: pieces given to the radish mascot count.
class MissionZadizozirMC : public MissionSignBoard {
  public:
    MissionZadizozirMC() : MissionSignBoard("MissionZadizozirMC") {}
};
