#pragma once

#include "clips/StagedClip.h"

// The flag over the pot that announces a new mission, or how many sets are still to come.
class MissionHata : public StagedClip {
  public:
    static constexpr double X = 0;
    static constexpr double Y = -100;
    // Frames of the inner clip mc.
    static constexpr int MC_NEW_MISSION = 1;
    static constexpr int MC_NEXT_SET = 3;

    MissionHata();
    void _start(IFMainScene* scene);
    // What the flag says: a new mission, or `setsLeft` sets still to come.
    void showNewMission();
    void showSetsLeft(int setsLeft);
    void _delete() override;

    rt::Clip* mc = nullptr;
};
