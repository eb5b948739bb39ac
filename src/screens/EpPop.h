#pragma once

#include <string>
#include <vector>

#include "screens/Popup.h"

// The episodes seen so far, each of which can be played again; the list stays open while
// episodes are asked for.
class EpPop : public Popup {
  public:
    static constexpr int BTN_OPENING = 1;
    static constexpr int BTN_EP1 = 2;
    static constexpr int BTN_EP2 = 4;
    static constexpr int BTN_EP3 = 8;
    static constexpr int BTN_EP4 = 16;
    static constexpr int BTN_EP5 = 32;
    static constexpr int BTN_ENDING = 64;
    static constexpr int BTN_RESHIPI_COMPLETE = 128;
    static constexpr int BTN_CLOSE = 256;
    // A row's left button: beside its partner, or alone in the middle.
    static constexpr double LEFT_X = -120;
    static constexpr double LONE_X = 0;

    // The episode buttons in bit order, each with the done bit of tutorialFlg that shows it.
    struct Episode {
        const char* button;
        int tutorialBit;
    };
    static const std::vector<Episode>& episodes();

    EpPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
};
