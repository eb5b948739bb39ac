/*
 * Offers one dress-up item for a reward video. The kind and number kept at opening travel inside
 * the request, so the item can be identified from the request alone; nothing in this class changes
 * the item's state.
 */
#include "screens/KisekaeDougaPop.h"

#include "ui/GameServices.h"

KisekaeDougaPop::KisekaeDougaPop()
    : KisekaeItemPop("KisekaeDougaPop", {"closeButton", "dougaButton"}, "dougaButton") {}

void KisekaeDougaPop::_start(IFPopupScene* scene, int kind, int no) {
    startOn(scene, kind, no);
    showItem();
    enableControl("closeButton", true);
    enableControl("dougaButton", true);
}

void KisekaeDougaPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    if (bit == BTN_DOUGA) {
        // The request plays the press sound itself; the item is taken now.
        scene->requestRewardVideo(
            *this, {RewardRequest::KISEKAE, 0, getKisekaeItemType(), getKisekaeItemNo()});
        return;
    }
    GameServices::playSE("se_button");
    if (bit == BTN_CLOSE) close();
}
