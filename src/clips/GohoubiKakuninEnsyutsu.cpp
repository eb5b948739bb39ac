/*
 * Stages the reward clip with its sound cues, and shows the boost by stopping the inner clip on
 * the frame whose number equals the type.
 */
#include "clips/GohoubiKakuninEnsyutsu.h"

#include "ui/Tutility.h"

GohoubiKakuninEnsyutsu::GohoubiKakuninEnsyutsu()
    : StagedClip("GohoubiKakuninEnsyutsu", {OPEN_STOP, CLOSE_FROM, AD_FRAME, {}}) {
    setAdArea(part("rectan600"));
    addButton(part("closeButton"), BTN_CLOSE);
    setCues({{10, "se_pon", ""},
             {29, "se_pon", ""},
             {44, "se_pon", ""},
             {OPEN_STOP, "", "closeButton"}});
}

void GohoubiKakuninEnsyutsu::_start(IFMainScene* scene, int type) {
    boostType = type;
    startStaged(scene);
    if (auto* kind = partAs<rt::Clip>("mc")) kind->gotoAndStop(type);
    // Disabled after startStaged; the cue at OPEN_STOP names this button.
    Tutility::toEnabled(part("closeButton"), false);
}
