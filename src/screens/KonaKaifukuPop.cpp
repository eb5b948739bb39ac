#include "screens/KonaKaifukuPop.h"

#include <algorithm>

#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Sutility.h"

KonaKaifukuPop::KonaKaifukuPop()
    : Popup("KonaKaifukuPop", {"bowl", "dougaButton", "closeButton"}) {}

void KonaKaifukuPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    placeAwadateki(1);
    meterUpdate();
    enableControl("dougaButton", true);
    enableControl("closeButton", true);
}

void KonaKaifukuPop::placeAwadateki(int frame) {
    rt::DisplayObject* whisk = part("mc.bowl.awadateki");
    if (!whisk) return;
    const auto i = static_cast<std::size_t>(std::clamp(frame, 1, 20));
    whisk->setXY(AWADATEKI_X[i], AWADATEKI_Y[i]);
}

bool KonaKaifukuPop::bowlAtRest() const {
    auto* bowl = control("bowl");
    return bowl && bowl->currentFrame() == BOWL_REST_FRAME;
}

void KonaKaifukuPop::play_loop() {
    if (auto* bowl = control("bowl")) placeAwadateki(bowl->currentFrame());
    if (currentFrame() >= totalFrames()) {
        setVisible(false);
        stat = 0;
    }
    if (tapFlg && bowlAtRest()) {
        control("bowl")->gotoAndPlay(3);
        tapFlg = false;
    }
}

void KonaKaifukuPop::meterUpdate() {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (!sm) return;
    if (auto* t = text("konaIntervalText"))
        t->setText("あと " + Sutility::secHenkan(sm->konaInterval));
    if (auto* meter = part("mc.meterWaku.meter"))
        meter->setScaleX(std::max(0, sm->konaInterval) /
                         static_cast<double>(StatusManager::KONA_INTERVAL_MAX));
}
