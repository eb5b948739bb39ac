/*
 * Returns the radish to idle when a part reaches its last frame, and sets up the bomb, whose blast
 * stays hidden until explode() shows it.
 */
#include "clips/MiniGameParts.h"

#include "ui/GameServices.h"

// The start whistle has no case of its own: from 139 it runs on through the end whistle and idles
// at 160.
void MiniGameZadizozir::play_loop() {
    switch (currentFrame()) {
        case WHISTLE_END_LAST:
        case OKORU_LAST:
        case BAKUHATSU_LAST:
            idle();
            return;
        case OKORU_WHISTLE_FRAME:
            GameServices::playSE("se_miniGameWhistle");
            return;
        default:
            return;
    }
}

MiniGameBomb::MiniGameBomb() : rt::Clip("MiniGameBomb") {
    dummy = getChildByName("dummy");
    if (auto* fuse = child<rt::Clip>("mc")) fuse->gotoAndPlay(2);
    if (rt::DisplayObject* blast = getChildByName("bakuhatsu")) blast->setVisible(false);
}

void MiniGameBomb::explode() {
    // The bomb's own timeline grows the blast.
    if (rt::DisplayObject* blast = getChildByName("bakuhatsu")) blast->setVisible(true);
    gotoAndPlay(2);
}
