#include "clips/NewTenpuraEnsyutsu.h"

void NewTenpuraEnsyutsu::_start(MainScene* scene, int lv) {
    level = lv;
    StagedClip::_start(scene);
}
