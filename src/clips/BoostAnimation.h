#pragma once

#include <string>

#include "clips/StagedClip.h"

class StatusManager;

// The common shape of the three reward boosts: played from 3 into a wait at frame 21 where the
// boost takes effect, then 22 to 24; the boost's end starts the next mission. The clips stay at
// the scene's origin; their inner clip mc holds the animation.
class BoostAnimation : public StagedClip {
  public:
    static constexpr int INTRO_CUE_FRAME = 12;
    static constexpr int WAIT_FRAME = 21;
    static constexpr int CLOSE_FROM = 22;

    void _start(IFMainScene* scene);
    void _delete() override;

    rt::Clip* mc = nullptr;

  protected:
    explicit BoostAnimation(const std::string& symbol);
    // Frame 12: the boost's light and its animation start.
    bool introCue(int frame);
    // Hidden and done: the next mission starts.
    void onFinished() override;
    StatusManager* state() const;
};
