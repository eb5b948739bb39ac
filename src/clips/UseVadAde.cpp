/*
 * Runs the ticket from its timeline: frame cues switch touches, HUD buttons, sounds and the start
 * sign, and zero the counts before the firing part. The middle part repeats until close() leads on
 * to the closing frames, and finishing opens the result, which reads those counts.
 */
#include "clips/UseVadAde.h"

#include "clips/IFMainScene.h"
#include "clips/VadAdeTicketScoreEnsyutsu.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

UseVadAde::UseVadAde() : UseItemClip("UseVadAde", {0, CLOSE_FROM, 0, {}}) {
    addFrameScript(LOOP_LAST, [this] { gotoAndPlay(LOOP_FROM); });
}

void UseVadAde::_start(IFMainScene* scene) {
    UseItemClip::_start(scene);
    // Until the opening has played, only the background takes touches.
    for (const char* name : {"clock", "ticket", "hikari", "mizu", "kona", "startMC"})
        Tutility::toEnabled(part(name), false);
}

// Returns true only for frames handled here.
bool UseVadAde::frameCue(int frame) {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    switch (frame) {
        case HUD_OUT_FRAME:
            hudButtons(3, false);
            // Switches off the whole clip, background included, so that it no longer covers the
            // pot.
            Tutility::toEnabled(this, false);
            return true;
        case 68:
        case 88:
            GameServices::playSE("se_pon2");
            return true;
        case HASSYA_FRAME:
            // Must come before the first piece is fired, or the result would add the previous
            // round's counts to this one's.
            if (sm) sm->vadAdeTicketHassyaScore = sm->vadAdeTicketMergeScore = 0;
            return true;
        case START_SOUND_FRAME:
            GameServices::playSE("se_vadAdeTicketStart");
            return true;
        case TIME_FRAME:
            if (rt::DisplayObject* sign = part("startMC")) sign->setVisible(false);
            return true;
        case HUD_IN_FRAME:
            hudButtons(10, true);
            return true;
        default:
            return false;
    }
}

// Plays both buttons from frame 3 to leave and from frame 10 to come back.
void UseVadAde::hudButtons(int fromFrame, bool enabled) {
    if (!owner()) return;
    for (rt::Clip* b : {owner()->hudClip(IFMainScene::HudClip::ZukanButton),
                        owner()->hudClip(IFMainScene::HudClip::ItemButton)}) {
        if (!b) continue;
        b->gotoAndPlay(fromFrame);
        Tutility::toEnabled(b, enabled);
    }
}

void UseVadAde::onFinished() {
    if (IFMainScene* scene = owner()) scene->openSequence(IFMainScene::Sequence::VadAdeTicketScore);
}
