/*
 * Parks at frame 1; once played past it, frames 2 to 35 repeat, untouchable throughout.
 */
#include "clips/TutorialYubi1.h"

#include "ui/ClipHelpers.h"

TutorialYubi1::TutorialYubi1() : TutorialOverlayClip("TutorialYubi1") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(LOOP_LAST, [this] { gotoAndPlay(LOOP_FROM); });
    ClipHelpers::untouchable(this);
}
