/*
 * Rests on frame 2; played past it, runs on through 13 and then repeats 14 to 37.
 */
#include "clips/TutorialYubi3.h"

#include "ui/ClipHelpers.h"

TutorialYubi3::TutorialYubi3() : TutorialOverlayClip("TutorialYubi3") {
    addFrameScript(1, [this] { gotoAndStop(2); });
    addFrameScript(2, [this] { stop(); });
    addFrameScript(LOOP_LAST, [this] { gotoAndPlay(LOOP_FROM); });
    ClipHelpers::untouchable(this);
}
