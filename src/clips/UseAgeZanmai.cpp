/*
 * Hides the box clip's background and plays a sound at two frames of the timeline, then has the
 * scene fill the pot when the clip finishes.
 */
#include "clips/UseAgeZanmai.h"

#include "clips/IFMainScene.h"
#include "ui/GameServices.h"

UseAgeZanmai::UseAgeZanmai() : UseItemClip("UseAgeZanmai", {}) {}

bool UseAgeZanmai::frameCue(int frame) {
    if (frame == HAIKEI_OUT_FRAME) {
        if (rt::DisplayObject* bg = part("haikei")) bg->setVisible(false);
        return true;
    }
    if (frame == SOUND_FRAME) {
        GameServices::playSE("se_danBallKaesu");
        return true;
    }
    return false;
}

void UseAgeZanmai::onFinished() {
    if (IFMainScene* scene = owner()) scene->ageZanmaiFill();
}
