#pragma once

#include "screens/Popup.h"

// The menu: the music (three tracks to step through), the music and effect switches, and the
// ways to the how-to pages, the units page, the store review, sharing, the friend link and
// the episode list. It stays open under what it opens.
class MenuPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_SOUND_NEXT = 2;
    static constexpr int BTN_SOUND_PREV = 4;
    static constexpr int BTN_SOUND_BGM = 8;
    static constexpr int BTN_SOUND_SE = 16;
    static constexpr int BTN_ASOBIKATA = 32;
    static constexpr int BTN_TANI = 64;
    static constexpr int BTN_REVIEW = 128;
    static constexpr int BTN_SHARE = 256;
    static constexpr int BTN_LINE = 512;
    static constexpr int BTN_EP = 1024;
    // The switches' looks.
    static constexpr int SWITCH_ON = 1;
    static constexpr int SWITCH_OFF = 2;

    MenuPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
    // The next or previous of the three tracks (wrapping), which starts at once.
    void nextBGM();
    void prevBGM();
    // Applies the sound settings and shows them: the switches, the track's name and picture.
    void soundUpdate();
};
