/*
 * Runs the flour boost as two linked animations: while this clip waits at frame 21, mc's frames
 * cue the sounds and start the scene's stock meter, and the meter's own frames then fill the stock
 * and end the wait.
 */
#include "clips/BoostKonaAnimation.h"

#include "clips/IFMainScene.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

BoostKonaAnimation::BoostKonaAnimation() : BoostAnimation("BoostKonaAnimation") {}

bool BoostKonaAnimation::frameCue(int frame) {
    if (introCue(frame)) return true;
    if (frame != WAIT_FRAME) return false;
    driveMeter();
    return true;
}

void BoostKonaAnimation::driveMeter() {
    IFMainScene* scene = owner();
    rt::Clip* meter = scene ? scene->hudClip(IFMainScene::HudClip::TenpuraStockMeter) : nullptr;
    if (mc) {
        const int f = mc->currentFrame();
        if (f == SHAKE1_FRAME || f == SHAKE2_FRAME) {
            GameServices::playSE("se_konaYureru");
        } else if (f == BURST_FRAME) {
            GameServices::playSE("se_konaBakuhatsu");
        } else if (f == GAUGE_FRAME) {
            GameServices::playSE("se_konaGauge");
            if (meter) meter->gotoAndPlay(2);
        }
    }
    // The meter's last frame is what normally ends the wait, so without a meter the boost closes
    // at once and the stock stays as it was.
    if (!meter) {
        close();
        return;
    }
    if (meter->currentFrame() == METER_FILL_FRAME) {
        if (auto* look = meter->child<rt::Clip>("mc")) look->gotoAndStop(2);
        if (StatusManager* sm = state()) sm->tenpuraStock = sm->getTenpuraStockMax();
        scene->tenpuraStockUpdate();
    } else if (meter->currentFrame() >= meter->totalFrames()) {
        // Frame 1 is the meter's rest position, from which the next boost can play it again.
        meter->gotoAndStop(1);
        close();
    }
}
