#pragma once

#include "clips/MissionSetCompleteMC.h"

// The UFO carries the sushi plates away.
class MissionSushiSetCompleteMC : public MissionSetCompleteMC {
  public:
    MissionSushiSetCompleteMC();
};
