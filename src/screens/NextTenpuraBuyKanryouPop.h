#pragma once

#include <string>

#include "screens/Popup.h"

// The purchase done: a card that builds up one part after the other (ribbon, frame, number,
// name, the level on its dish, crackers, description, closing line and the share button);
// its close button shows only once the last part is in. Its values and texts are those of
// the recipe book, which is still open when it starts.
class NextTenpuraBuyKanryouPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_CAMERA = 2;
    // Frames waited before a part, counted from the frame the part before stands at its end.
    static constexpr int WAKU_WAIT = 3;
    static constexpr int CRACKER_WAIT = 5;
    static constexpr int SETSUMEI_WAIT = 5;
    static constexpr int NAME2_WAIT = 10;
    static constexpr int CAMERA_WAIT = 5;
    // The cues of the dish (the piece jumps out, then lands) and of the left cracker.
    static constexpr int DISH_EBI_FRAME = 27;
    static constexpr int DISH_CHAKUCHI_FRAME = 61;
    static constexpr int CRACKER_FRAME = 19;

    NextTenpuraBuyKanryouPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
    void play_loop() override;

    // "NO." and the level in three digits: NO.007, NO.042, NO.150.
    static std::string levelNoText(int level);

    int nextTenpuraLevel = 0;
    double nextTenpuraSpec = 0;
    double nextTenpuraPrice = 0;

  private:
    // One frame of the card's build-up, every step tested on its own.
    void celebrate();
    rt::Clip* cardPart(const std::string& name) const {
        return dynamic_cast<rt::Clip*>(part("mc." + name));
    }
    // Counts a waiting frame; true (and the count back to 0) once it reaches `frames`.
    bool waited(int frames);
};
