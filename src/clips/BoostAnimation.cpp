/*
 * Links a reward boost to its scene: subclasses call introCue from their frame cues to start the
 * inner animation, and the end of the staged clip passes control back through missionStart.
 */
#include "clips/BoostAnimation.h"

#include "clips/IFMainScene.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

BoostAnimation::BoostAnimation(const std::string& symbol)
    : StagedClip(symbol, {0, CLOSE_FROM, 0, {WAIT_FRAME}}) {
    mc = child<rt::Clip>("mc");
}

void BoostAnimation::_start(IFMainScene* scene) {
    startStaged(scene);
}

bool BoostAnimation::introCue(int frame) {
    if (frame != INTRO_CUE_FRAME) return false;
    GameServices::playSE("se_konaHikari");
    playFrom3(mc);
    return true;
}

void BoostAnimation::onFinished() {
    if (IFMainScene* scene = owner()) scene->missionStart();
}

// mc is a raw pointer to a child, so it is cleared before the base teardown.
void BoostAnimation::_delete() {
    if (isDeleted()) return;
    if (mc) mc->removeChildren();
    mc = nullptr;
    StagedClip::_delete();
}

StatusManager* BoostAnimation::state() const {
    return main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
}
