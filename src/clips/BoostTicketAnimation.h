#pragma once

#include "clips/BoostAnimation.h"

// The ticket boost: a ticket flies to the recipe button, which takes its boosted frame; the
// stock ring draws better levels while the boost runs.
class BoostTicketAnimation : public BoostAnimation {
  public:
    // Frame of mc at which the ticket reaches the recipe button.
    static constexpr int GAUGE_FRAME = 74;
    // The recipe button's frame at which it takes the boosted look.
    static constexpr int BUTTON_BOOST_FRAME = 16;

    BoostTicketAnimation();

  protected:
    bool frameCue(int frame) override;

  private:
    void driveButton();
};
