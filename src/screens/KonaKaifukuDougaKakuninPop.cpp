/*
 * Offers a video in exchange for the rest of the powder wait. The video button passes the scene a
 * KONA_KAIFUKU request together with this popup, and does not close it here; the other button
 * closes it directly.
 */
#include "screens/KonaKaifukuDougaKakuninPop.h"

#include "ui/GameServices.h"

KonaKaifukuDougaKakuninPop::KonaKaifukuDougaKakuninPop()
    : Popup("KonaKaifukuDougaKakuninPop", {"dougaButton", "closeButton"}, "dougaButton") {}

void KonaKaifukuDougaKakuninPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControl("closeButton", true);
}

void KonaKaifukuDougaKakuninPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    switch (bit) {
        case BTN_DOUGA:
            scene->requestRewardVideo(*this, {RewardRequest::KONA_KAIFUKU});
            return;
        case BTN_CLOSE:
            GameServices::playSE("se_button");
            close();
            return;
        default:
            return;
    }
}
