/*
 * Holds the clip at frame 2 until it is played on, then at SHOWN_STOP, and turns presses into bits
 * of onButtonFlg. Nothing here clears those bits, so the reader has to.
 */
#include "clips/TutorialSelectButtonMC.h"

#include "ui/GameServices.h"
#include "ui/MyClickManager.h"

TutorialSelectButtonMC::TutorialSelectButtonMC() : TutorialOverlayClip("TutorialSelectButtonMC") {
    addFrameScript(1, [this] { gotoAndStop(2); });
    addFrameScript(2, [this] { stop(); });
    addFrameScript(SHOWN_STOP, [this] { stop(); });
    GameServices* m = GameServices::running();
    MyClickManager* cm = m ? m->myClickManager : nullptr;
    if (!cm) return;
    const std::pair<const char*, int> buttons[] = {{"yesButton1", BTN_YES1},
                                                   {"yesButton2", BTN_YES2}};
    for (const auto& [name, bit] : buttons) {
        auto* button = child<rt::Container>(name);
        // A button's "dummy" child is its touch area; a button without one is touched as a whole.
        rt::DisplayObject* area = button ? button->getChildByName("dummy") : nullptr;
        if (!area) area = button;
        if (!area) continue;
        cm->addEventListener(
            area, [this, bit = bit](rt::MouseEvent&) { onButtonFlg |= bit; }, token());
        cm->setDownMeido(area, 0);
    }
}
