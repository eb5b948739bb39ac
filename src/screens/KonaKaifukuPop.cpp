/*
 * Shortens the powder wait by stirring. A tap takes its seconds off at once, and if the bowl is at
 * rest it also sets tapFlg; play_loop picks that flag up, starts the stir and moves the whisk
 * along with the bowl's frames. Text and meter are both drawn from konaInterval.
 */
#include "screens/KonaKaifukuPop.h"

#include <algorithm>

#include "runtime/display/TextField.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/PopupHost.h"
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
    // Keeps the index within the tables: frame 25 would use entry 20.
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
    // The flag falls as the stir starts, so one tap gives one stir. The bowl cannot be null here,
    // because bowlAtRest has just found it.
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
    // Half the longest wait gives a scale of 0.5, and a wait below zero counts as 0. Without the
    // cast the integer division would give 0 for anything short of the maximum.
    if (auto* meter = part("mc.meterWaku.meter"))
        meter->setScaleX(std::max(0, sm->konaInterval) /
                         static_cast<double>(StatusManager::KONA_INTERVAL_MAX));
}

void KonaKaifukuPop::serve(int bit) {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm) return;
    switch (bit) {
        case BTN_BOWL:
            GameServices::playSE("se_mazeru");
            GameServices::playSE("se_konaYureru");
            sm->addKonaInterval(-STIR_SECONDS);
            // A wait of 3 seconds or less is used up by this stir, which closes the popup.
            if (sm->konaInterval <= 0) close();
            // A tap during a running stir shortens the wait but starts no second stir.
            if (bowlAtRest()) setTapFlg(true);
            meterUpdate();
            for (int n : {6, 7, 8}) sm->addJissekiTassei(n, 1);
            return;
        case BTN_DOUGA:
            GameServices::playSE("se_button");
            scene->popups().open<KonaKaifukuDougaKakuninPop>();
            return;
        case BTN_CLOSE:
            GameServices::playSE("se_button");
            close();
            return;
        default:
            return;
    }
}
