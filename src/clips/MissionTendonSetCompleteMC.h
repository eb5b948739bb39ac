#pragma once

#include "clips/MissionSetCompleteMC.h"

// The UFO carries a full bowl away.
class MissionTendonSetCompleteMC : public MissionSetCompleteMC {
  public:
    MissionTendonSetCompleteMC();
};
