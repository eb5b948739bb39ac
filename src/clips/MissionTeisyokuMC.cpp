/*
 * Plays the tray and dishes from one timeline, from frame 3 to LAST_FRAME, with play_loop adding a
 * sound at each of the two landing frames.
 */
#include "clips/MissionTeisyokuMC.h"

#include "state/StatusManager.h"
#include "ui/GameServices.h"

MissionTeisyokuMC::MissionTeisyokuMC() : MissionQuadBoard("MissionTeisyokuMC", "dish.mc.tenpura") {
    dish = child<rt::Clip>("dish");
    setStops({2, LAST_FRAME});
}

void MissionTeisyokuMC::onStart() {
    gotoAndPlay(3);
    dishUpdate();
}

void MissionTeisyokuMC::play_loop() {
    if (currentFrame() == OBON_FALL_FRAME) GameServices::playSE("se_obonFall");
    if (currentFrame() == DISH_FALL_FRAME) GameServices::playSE("se_dishFall");
}

void MissionTeisyokuMC::dishUpdate() {
    if (StatusManager* sm = state()) hideSlotsWhileTargets(sm->missionTeisyokuTargetTenpuraLevels);
}

// Drops the base's places as well as the tray, after which slotFeedback gives null.
void MissionTeisyokuMC::forgetParts() {
    MissionQuadBoard::forgetParts();
    dish = nullptr;
}
