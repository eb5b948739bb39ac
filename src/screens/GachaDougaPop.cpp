/*
 * Offers a plain spin or a rewarded one on top of the slot popup. The plain spin is only flagged
 * in gachaFlg, after which both popups are closed; the video path hands the request to the scene
 * and leaves this popup open.
 */
#include "screens/GachaDougaPop.h"

#include "runtime/display/TextField.h"
#include "screens/PopupHost.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

GachaDougaPop::GachaDougaPop()
    : Popup("GachaDougaPop", {"mawasuButton", "dougaButton", "closeButton"}, "dougaButton") {}

void GachaDougaPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    if (auto* t = text("titleText")) t->setHtmlText(TITLE_HTML);
    enableControl("closeButton", true);
}

void GachaDougaPop::serve(int bit) {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm) return;
    switch (bit) {
        case BTN_MAWASU:
            GameServices::playSE("se_button");
            sm->gachaFlg = 1;
            // The scene pointer was taken before this close(), so the GachaPop underneath can
            // still be reached and closed.
            close();
            scene->popups().closeIfRunning<GachaPop>();
            return;
        case BTN_DOUGA:
            scene->requestRewardVideo(*this, {RewardRequest::GACHA});
            return;
        case BTN_CLOSE:
            GameServices::playSE("se_button");
            close();
            return;
        default:
            return;
    }
}
