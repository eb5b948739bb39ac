/*
 * Plays the flash on the staged timeline, with its own touches switched off.
 */
#include "clips/WhiteOut.h"

#include "ui/Tutility.h"

WhiteOut::WhiteOut() : StagedClip("WhiteOut", {HOLD_STOP, CLOSE_FROM, 0, {}}) {
    Tutility::toEnabled(this, false);
}

void WhiteOut::_start(IFMainScene* scene) {
    startStaged(scene);
}
