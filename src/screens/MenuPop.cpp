/*
 * Turns each press in the menu into a changed sound setting, another popup or a way out of the
 * scene. The settings live in StatusManager, not here: a handler changes bgmNo or one of the
 * soundNg values and then calls soundUpdate, which applies the state and redraws the switches, the
 * name and the picture from it. A handler that left out that call would leave the music and the
 * display behind the state.
 */
#include "screens/MenuPop.h"

#include "runtime/display/TextField.h"
#include "screens/AsobikataPop.h"
#include "screens/EpPop.h"
#include "screens/PopupHost.h"
#include "screens/SharePop.h"
#include "screens/TaniPop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/SysUtil.h"

MenuPop::MenuPop()
    : Popup("MenuPop", {"closeButton", "soundNextButton", "soundPrevButton", "soundOnOffButtonBGM",
                        "soundOnOffButtonSE", "asobikataButton", "taniButton", "reviewButton",
                        "shareButton", "lineButton", "epButton"}) {}

void MenuPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    soundUpdate();
    enableControls();
}

void MenuPop::nextBGM() {
    StatusManager* sm = state();
    if (!sm) return;
    // With BGM_NUM at 3, track 1 gives 2, and track 2 gives 0, since 3 is past the last index.
    sm->bgmNo = sm->bgmNo + 1 > StatusManager::BGM_NUM - 1 ? 0 : sm->bgmNo + 1;
    soundUpdate();
}

void MenuPop::prevBGM() {
    StatusManager* sm = state();
    if (!sm) return;
    // Wraps downwards: from track 0 the step would give -1, so the last track is taken.
    sm->bgmNo = sm->bgmNo - 1 < 0 ? StatusManager::BGM_NUM - 1 : sm->bgmNo - 1;
    soundUpdate();
}

void MenuPop::soundUpdate() {
    StatusManager* sm = state();
    if (!sm) return;
    sm->bgmUpdate();
    if (auto* c = control("soundOnOffButtonBGM"))
        c->gotoAndStop(sm->soundNgBGM <= 0 ? SWITCH_ON : SWITCH_OFF);
    if (auto* c = control("soundOnOffButtonSE"))
        c->gotoAndStop(sm->soundNgSE <= 0 ? SWITCH_ON : SWITCH_OFF);
    // Guards the name lookup: a stored number outside 0 to BGM_NUM - 1 shows the name and picture
    // of track 0, while bgmNo itself stays as it was.
    const int track = sm->bgmNo >= 0 && sm->bgmNo < StatusManager::BGM_NUM ? sm->bgmNo : 0;
    if (auto* t = text("bgmNameText")) t->setText(StatusManager::BGM_NAME_VEC[track]);
    // Frames count from 1 and tracks from 0, so track 2 stands on frame 3.
    if (auto* cd = control("cdImage")) cd->gotoAndStop(track + 1);
}

namespace {
// Switched off at 0 or below, on at anything else: a press turns it the other way.
int flipped(int ng) {
    // A negative value counts as on too and becomes 1; only 0 and 1 are ever written back.
    return ng <= 0 ? 1 : 0;
}
}  // namespace

void MenuPop::serve(int bit) {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm) return;
    // Heard before a switch takes effect: silent when it turns the effects on.
    GameServices::playSE("se_button");
    switch (bit) {
        case BTN_CLOSE:
            close();
            return;
        case BTN_SOUND_NEXT:
            nextBGM();
            return;
        case BTN_SOUND_PREV:
            prevBGM();
            return;
        case BTN_SOUND_BGM:
            sm->soundNgBGM = flipped(sm->soundNgBGM);
            soundUpdate();
            return;
        case BTN_SOUND_SE:
            sm->soundNgSE = flipped(sm->soundNgSE);
            soundUpdate();
            return;
        case BTN_ASOBIKATA:
            scene->popups().open<AsobikataPop>();
            return;
        case BTN_TANI:
            scene->popups().open<TaniPop>();
            return;
        case BTN_REVIEW:
            // With TEST_FLG set, the button saves the game and leads to the log scene instead of
            // the store.
            if (!StatusManager::TEST_FLG) {
                SysUtil::openReview();
                return;
            }
            sm->dataSave();
            scene->toLogScene();
            return;
        case BTN_SHARE:
            scene->popups().open<SharePop>(StatusManager::SHARE_PICTURE_TYPE_MENU_POP, 0);
            return;
        case BTN_LINE:
            SysUtil::openLineFriend();
            return;
        case BTN_EP:
            scene->popups().open<EpPop>();
            return;
        default:
            return;
    }
}
