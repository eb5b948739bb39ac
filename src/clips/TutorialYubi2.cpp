/*
 * Glides by shrinking the distance left and placing the finger by that distance, until under one
 * pixel remains.
 */
#include "clips/TutorialYubi2.h"

#include <algorithm>
#include <cmath>

#include "ui/ClipHelpers.h"

TutorialYubi2::TutorialYubi2() : TutorialOverlayClip("TutorialYubi2") {
    ClipHelpers::untouchable(this);
}

void TutorialYubi2::setPoint(rt::Point end) {
    startPoint = {x(), y()};
    endPoint = end;
    chukeiPoint = {(startPoint.x + end.x) / 2, (startPoint.y + end.y) / 2};
    dis = disMax = std::hypot(end.x - startPoint.x, end.y - startPoint.y);
    moveFlg = true;
}

void TutorialYubi2::gotoTargetPoint() {
    // From 100 pixels, dis runs 90, 81, 72.9 and so on, and the 44th step ends the glide.
    dis = std::max(0.0, dis * GLIDE_FACTOR);
    const rt::Point at = ClipHelpers::flightPoint(startPoint, chukeiPoint, endPoint, dis, disMax);
    setXY(at.x, at.y);
    if (dis < 1) moveFlg = false;
}
