#pragma once

#include "clips/StagedClip.h"

// The mission-clear banner; it plays through by itself and hands over to the reward
// confirmation with the boost it was given.
class MissionClearEnsyutsu : public StagedClip {
  public:
    static constexpr int MC_FRAME = 11;

    MissionClearEnsyutsu();
    void _start(IFMainScene* scene, int boostType);
    int getBoostType() const { return boostType; }

  protected:
    bool frameCue(int frame) override;
    void onFinished() override;

  private:
    int boostType = 0;
};
