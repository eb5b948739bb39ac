#pragma once

#include "clips/MissionSetCompleteMC.h"

// The UFO carries a full net away.
class MissionAmiSetCompleteMC : public MissionSetCompleteMC {
  public:
    MissionAmiSetCompleteMC();
};
