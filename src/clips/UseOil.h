#pragma once

#include "clips/UseItemClip.h"

// The special oil: the bottle comes out, and at its end the radish pours it into the pot.
class UseOil : public UseItemClip {
  public:
    UseOil();

  protected:
    void onFinished() override;
};
