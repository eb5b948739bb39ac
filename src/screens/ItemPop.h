#pragma once

#include <array>

#include "screens/Popup.h"

// The item list: the five items with their counts and a use button each. The buttons' looks
// are set once, at opening, from the counts and the pot; the part-time ticket's button offers
// a video when none is left, and the list waits for that video's result.
class ItemPop : public Popup {
  public:
    static constexpr int BTN_USE1 = 1;
    static constexpr int BTN_USE5 = 16;
    static constexpr int BTN_CLOSE = 32;
    // Use-button looks.
    static constexpr int LOOK_NORMAL = 1;
    static constexpr int LOOK_NONE = 2;
    static constexpr int LOOK_DOUGA = 3;
    static constexpr int LOOK_NABE_FULL = 4;
    static constexpr std::array<const char*, 6> TEXT_NAMES = {
        "",        "vadAdeTicketText",  "ageZanmaiTicketText", "miniGameTicketText",
        "oilText", "autoMergeLightText"};

    // The look of an item's use button for its count and the pot's count.
    static int useButtonLook(int itemNo, int count, int tenpuraNum);

    ItemPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
    // The item a use bit stands for (1 to 5); 0 for any other bit.
    static int itemOfBit(int bit);
};
