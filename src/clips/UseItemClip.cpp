/*
 * Starts the staged clip, then plays the sound that opens it.
 */
#include "clips/UseItemClip.h"

#include "ui/GameServices.h"

void UseItemClip::_start(IFMainScene* scene) {
    startStaged(scene);
    GameServices::playSE("se_konaHikari");
}
