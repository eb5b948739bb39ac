#pragma once

#include "clips/TutorialOverlayClip.h"
#include "runtime/display/Geometry.h"

// The gliding finger: glides from where it stands to a point, a tenth of the way left at each
// step, and stops within a pixel of it.
class TutorialYubi2 : public TutorialOverlayClip {
  public:
    static constexpr double GLIDE_FACTOR = 0.9;

    rt::Point startPoint;
    rt::Point endPoint;
    rt::Point chukeiPoint;  // the midpoint, so the glide runs straight
    double dis = 0;
    double disMax = 0;
    bool moveFlg = false;

    TutorialYubi2();
    // Starts a glide from the current position to `end` (points in the parent).
    void setPoint(rt::Point end);
    // One glide step.
    void gotoTargetPoint();
    bool getMoveFlg() const { return moveFlg; }
};
