#include "screens/MenuPop.h"

#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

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
    sm->bgmNo = sm->bgmNo + 1 > StatusManager::BGM_NUM - 1 ? 0 : sm->bgmNo + 1;
    soundUpdate();
}

void MenuPop::prevBGM() {
    StatusManager* sm = state();
    if (!sm) return;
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
    const int track = sm->bgmNo >= 0 && sm->bgmNo < StatusManager::BGM_NUM ? sm->bgmNo : 0;
    if (auto* t = text("bgmNameText")) t->setText(StatusManager::BGM_NAME_VEC[track]);
    if (auto* cd = control("cdImage")) cd->gotoAndStop(track + 1);
}
