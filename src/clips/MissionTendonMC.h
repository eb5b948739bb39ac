#pragma once

#include "clips/MissionQuadBoard.h"

// The bowl board: a tray falls in, then the bowl; its four places fill in order.
class MissionTendonMC : public MissionQuadBoard {
  public:
    static constexpr int LAST_FRAME = 35;
    static constexpr int OBON_FALL_FRAME = 11;
    static constexpr int DISH_FALL_FRAME = 29;

    MissionTendonMC();
    void play_loop() override;
    // A new set: the places are emptied.
    void donburiUpdate();
    void boardUpdate() override { donburiUpdate(); }
    // The whole bowl answers a placement.
    rt::Clip* slotFeedback(int) const override { return donburi; }

    rt::Clip* donburi = nullptr;

  protected:
    void onStart() override;
    void forgetParts() override;
};
