#include "clips/UseItemClip.h"

#include "app/Main.h"

void UseItemClip::_start(MainScene* scene) {
    startStaged(scene);
    Main::playSE("se_konaHikari");
}
