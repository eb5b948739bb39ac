/*
 * Sets up the auto-merge light with a stop at frame 97 and sounds at 69 and 100, plus one on
 * starting.
 */
#include "clips/TenpuraAutoMergeMC.h"

#include "ui/GameServices.h"
#include "ui/Tutility.h"

TenpuraAutoMergeMC::TenpuraAutoMergeMC()
    : StagedClip("TenpuraAutoMergeMC", {0, 0, 0, {WAIT_FRAME}}) {
    Tutility::toEnabled(this, false);
    setCues({{GATHER_FRAME, "se_autoMerge", ""}, {CRACKER_FRAME, "se_cracker", ""}});
}

void TenpuraAutoMergeMC::_start(IFMainScene* scene) {
    startStaged(scene);
    GameServices::playSE("se_konaHikari");
}
