/*
 * Shows the flag with its sound and picks its message by stopping the inner clip on a frame; both
 * messages do nothing once _delete has cleared mc.
 */
#include "clips/MissionHata.h"

#include "ui/GameServices.h"
#include "ui/Tutility.h"

MissionHata::MissionHata() : StagedClip("MissionHata", {}) {
    mc = child<rt::Clip>("mc");
    Tutility::toEnabled(this, false);
}

void MissionHata::_start(IFMainScene* scene) {
    startStaged(scene);
    setXY(X, Y);
    GameServices::playSE("se_ufoMini");
}

void MissionHata::showNewMission() {
    if (mc) mc->gotoAndStop(MC_NEW_MISSION);
}

void MissionHata::showSetsLeft(int setsLeft) {
    if (!mc) return;
    mc->gotoAndStop(MC_NEXT_SET);
    // Frames count from 1, so 0 sets left is frame 1 and 2 sets left is frame 3.
    if (auto* digits = mc->child<rt::Clip>("suuji")) digits->gotoAndStop(setsLeft + 1);
}

void MissionHata::_delete() {
    if (isDeleted()) return;
    if (mc) mc->removeChildren();
    mc = nullptr;
    StagedClip::_delete();
}
