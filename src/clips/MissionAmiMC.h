#pragma once

#include "clips/MissionQuadBoard.h"

// The net board: four places, each taking its own target level, in any order. Its timeline
// has no stops: after the entrance it runs on, looking the same.
class MissionAmiMC : public MissionQuadBoard {
  public:
    MissionAmiMC();
    // A new set: the places are emptied.
    void amiUpdate();
    void boardUpdate() override { amiUpdate(); }
    // Each place has its own light.
    rt::Clip* slotFeedback(int i) const override;

  protected:
    void onStart() override;
};
