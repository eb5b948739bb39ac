#pragma once

#include "clips/MissionQuadBoard.h"

// The set-meal board: a tray falls in, then the dishes; its four places fill in order.
class MissionTeisyokuMC : public MissionQuadBoard {
  public:
    static constexpr int LAST_FRAME = 35;
    static constexpr int OBON_FALL_FRAME = 11;
    static constexpr int DISH_FALL_FRAME = 29;

    MissionTeisyokuMC();
    void play_loop() override;
    // A new set: the places are emptied.
    void dishUpdate();
    void boardUpdate() override { dishUpdate(); }
    // The whole tray answers a placement.
    rt::Clip* slotFeedback(int) const override { return dish; }

    rt::Clip* dish = nullptr;

  protected:
    void onStart() override;
    void forgetParts() override;
};
