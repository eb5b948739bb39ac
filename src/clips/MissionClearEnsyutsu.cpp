#include "clips/MissionClearEnsyutsu.h"

#include "clips/GohoubiKakuninEnsyutsu.h"
#include "scene/MainScene.h"

MissionClearEnsyutsu::MissionClearEnsyutsu() : StagedClip("MissionClearEnsyutsu", {}) {}

void MissionClearEnsyutsu::_start(MainScene* scene, int type) {
    boostType = type;
    startStaged(scene);
}

bool MissionClearEnsyutsu::frameCue(int frame) {
    if (frame != MC_FRAME) return false;
    playFrom3(partAs<rt::Clip>("mc"));
    return true;
}

void MissionClearEnsyutsu::onFinished() {
    if (MainScene* scene = owner())
        scene->openStaged(scene->gohoubiKakuninEnsyutsu, scene->layerEnsyutsuDummy, boostType);
}
