#pragma once

#include "clips/UseItemClip.h"

// The AgeZanmai ticket: a box tips over the pot, and at its end the pot is filled.
class UseAgeZanmai : public UseItemClip {
  public:
    static constexpr int HAIKEI_OUT_FRAME = 44;
    static constexpr int SOUND_FRAME = 74;

    UseAgeZanmai();

  protected:
    bool frameCue(int frame) override;
    void onFinished() override;
};
