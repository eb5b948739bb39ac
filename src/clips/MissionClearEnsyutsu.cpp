/*
 * Plays the banner through: frame 11 starts the inner clip, and onFinished opens the reward
 * confirmation in the owning scene with the boost type kept since _start.
 */
#include "clips/MissionClearEnsyutsu.h"

#include "clips/GohoubiKakuninEnsyutsu.h"
#include "clips/IFMainScene.h"

MissionClearEnsyutsu::MissionClearEnsyutsu() : StagedClip("MissionClearEnsyutsu", {}) {}

void MissionClearEnsyutsu::_start(IFMainScene* scene, int type) {
    boostType = type;
    startStaged(scene);
}

bool MissionClearEnsyutsu::frameCue(int frame) {
    if (frame != MC_FRAME) return false;
    playFrom3(partAs<rt::Clip>("mc"));
    return true;
}

void MissionClearEnsyutsu::onFinished() {
    if (IFMainScene* scene = owner())
        scene->openSequence(IFMainScene::Sequence::GohoubiKakunin, boostType);
}
