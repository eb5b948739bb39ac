/*
 * Plays the tray and bowl from one timeline, from frame 3 to LAST_FRAME, with play_loop adding a
 * sound at each of the two landing frames.
 */
#include "clips/MissionTendonMC.h"

#include "state/StatusManager.h"
#include "ui/GameServices.h"

MissionTendonMC::MissionTendonMC() : MissionQuadBoard("MissionTendonMC", "donburi.mc.tenpura") {
    donburi = child<rt::Clip>("donburi");
    setStops({2, LAST_FRAME});
}

void MissionTendonMC::onStart() {
    gotoAndPlay(3);
    donburiUpdate();
}

void MissionTendonMC::play_loop() {
    if (currentFrame() == OBON_FALL_FRAME) GameServices::playSE("se_obonFall");
    if (currentFrame() == DISH_FALL_FRAME) GameServices::playSE("se_dishFall");
}

void MissionTendonMC::donburiUpdate() {
    if (StatusManager* sm = state()) hideSlotsWhileTargets(sm->missionTendonTargetTenpuraLevels);
}

// Drops the base's places as well as the bowl, after which slotFeedback gives null.
void MissionTendonMC::forgetParts() {
    MissionQuadBoard::forgetParts();
    donburi = nullptr;
}
