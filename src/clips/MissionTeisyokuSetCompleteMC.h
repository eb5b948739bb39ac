#pragma once

#include "clips/MissionSetCompleteMC.h"

// The UFO carries a full set meal away.
class MissionTeisyokuSetCompleteMC : public MissionSetCompleteMC {
  public:
    MissionTeisyokuSetCompleteMC();
};
