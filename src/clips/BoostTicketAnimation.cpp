/*
 * Runs the ticket boost from the wait at frame 21: mc reaching its frame 74 starts the recipe
 * button's animation, and the button's own frames then switch its look and end the wait.
 */
#include "clips/BoostTicketAnimation.h"

#include "clips/IFMainScene.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"

BoostTicketAnimation::BoostTicketAnimation() : BoostAnimation("BoostTicketAnimation") {}

bool BoostTicketAnimation::frameCue(int frame) {
    if (introCue(frame)) return true;
    if (frame != WAIT_FRAME) return false;
    driveButton();
    return true;
}

void BoostTicketAnimation::driveButton() {
    IFMainScene* scene = owner();
    rt::Clip* button = scene ? scene->hudClip(IFMainScene::HudClip::ReshipiButton) : nullptr;
    if (mc && mc->currentFrame() == GAUGE_FRAME) {
        GameServices::playSE("se_konaGauge");
        if (button) button->gotoAndPlay(2);
    }
    // The button's last frame normally ends the wait, so without a button the boost closes here at
    // once.
    if (!button) {
        close();
        return;
    }
    if (button->currentFrame() == BUTTON_BOOST_FRAME) {
        if (auto* waku = dynamic_cast<rt::Clip*>(ClipHelpers::find(button, "mc.reshipiWaku")))
            waku->gotoAndStop(2);
    } else if (button->currentFrame() >= button->totalFrames()) {
        button->gotoAndStop(1);
        close();
    }
}
