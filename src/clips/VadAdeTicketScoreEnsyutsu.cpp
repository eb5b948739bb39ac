/*
 * Shows the result of a ticket round: on start it reads the two counts from the status, fills in
 * the texts, updates the best score and picks the stamp. Sounds and buttons follow from cues tied
 * to frames.
 */
#include "clips/VadAdeTicketScoreEnsyutsu.h"

#include <array>

#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

VadAdeTicketScoreEnsyutsu::VadAdeTicketScoreEnsyutsu()
    : StagedClip("VadAdeTicketScoreEnsyutsu", {OPEN_STOP, CLOSE_FROM, AD_FRAME, {}}) {
    setAdArea(part("rectan600"));
    addButton(part("closeButton"), BTN_CLOSE);
    addButton(part("shareButton"), BTN_SHARE);
    setCues({{10, "se_pon", ""},
             {23, "se_pon", ""},
             {40, "se_pon", ""},
             {58, "se_stamp", ""},
             {SHARE_FRAME, "", "shareButton"},
             {OPEN_STOP, "", "closeButton"}});
}

// Starts at frame 1 and adds one for each threshold reached: 75 passes 30, 40, 50 and 70 and gives
// frame 5.
int VadAdeTicketScoreEnsyutsu::stampFrame(int score) {
    // The lowest score of stamps 2 to 9.
    static constexpr std::array<int, 8> kFrom = {30, 40, 50, 70, 90, 110, 130, 140};
    int frame = 1;
    for (int from : kFrom)
        if (score >= from) ++frame;
    return frame;
}

void VadAdeTicketScoreEnsyutsu::_start(IFMainScene* scene) {
    startStaged(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (sm) {
        const int score = sm->vadAdeTicketHassyaScore + sm->vadAdeTicketMergeScore;
        if (auto* t = partAs<rt::TextField>("hassyaMergeScoreWaku.hassyaMergeScoreText"))
            t->setText(std::to_string(sm->vadAdeTicketHassyaScore) + "\n" +
                       std::to_string(sm->vadAdeTicketMergeScore));
        if (auto* t = partAs<rt::TextField>("scoreWaku.scoreText"))
            t->setText(std::to_string(score) + "pt");
        // Compared before the best is overwritten, and strictly, so equalling the old best shows
        // no mark.
        const bool best = score > sm->vadAdeTicketHiScore;
        if (best) sm->vadAdeTicketHiScore = score;
        if (auto* mark = part("scoreWaku.newMC")) mark->setVisible(best);
        if (auto* stamp = partAs<rt::Clip>("stamp")) stamp->gotoAndStop(stampFrame(score));
    }
    // Both buttons start disabled; the cue table ties shareButton to frame 90 and closeButton to
    // frame 101.
    Tutility::toEnabled(part("closeButton"), false);
    Tutility::toEnabled(part("shareButton"), false);
}
