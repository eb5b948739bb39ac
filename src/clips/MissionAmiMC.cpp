/*
 * Hides the net's slot pieces at the start and at each refresh while targets remain, and finds
 * slot `i`'s light by the name "hikari" plus `i`.
 */
#include "clips/MissionAmiMC.h"

#include "state/StatusManager.h"

MissionAmiMC::MissionAmiMC() : MissionQuadBoard("MissionAmiMC", "tenpura") {}

void MissionAmiMC::onStart() {
    gotoAndPlay(3);
    amiUpdate();
}

void MissionAmiMC::amiUpdate() {
    if (StatusManager* sm = state()) hideSlotsWhileTargets(sm->missionAmiTargetTenpuraLevels);
}

rt::Clip* MissionAmiMC::slotFeedback(int i) const {
    return child<rt::Clip>("hikari" + std::to_string(i));
}
