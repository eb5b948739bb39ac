#pragma once

#include "clips/BoostAnimation.h"

// The flour boost: a bag of flour bursts over the pot and fills the stock meter, which takes
// its boosted look, and the stock is filled to the boosted maximum.
class BoostKonaAnimation : public BoostAnimation {
  public:
    // Frames of mc.
    static constexpr int SHAKE1_FRAME = 31;
    static constexpr int SHAKE2_FRAME = 41;
    static constexpr int BURST_FRAME = 63;
    static constexpr int GAUGE_FRAME = 74;
    // The stock meter's frame at which the stock is filled.
    static constexpr int METER_FILL_FRAME = 16;

    BoostKonaAnimation();

  protected:
    bool frameCue(int frame) override;

  private:
    void driveMeter();
};
