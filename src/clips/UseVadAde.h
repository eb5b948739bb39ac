#pragma once

#include "clips/UseItemClip.h"

// The VadAde ticket over the pot: its opening hides two HUD buttons, a start sign counts the
// player in, the clock runs its loop while the scene fires a piece every frame, and the
// closing part opens the ticket's result.
class UseVadAde : public UseItemClip {
  public:
    // The HUD buttons go (and are disabled); from here touches reach the pot.
    static constexpr int HUD_OUT_FRAME = 44;
    // From here the scene fires, and the counts of the result start again.
    static constexpr int HASSYA_FRAME = 92;
    static constexpr int START_SOUND_FRAME = 118;
    // The start sign goes; from here the time counts.
    static constexpr int TIME_FRAME = 123;
    static constexpr int LOOP_FROM = 135;
    static constexpr int LOOP_LAST = 152;
    static constexpr int CLOSE_FROM = 153;
    static constexpr int HUD_IN_FRAME = 171;

    UseVadAde();
    // close() plays out of the loop into the closing part, without input.
    void _start(IFMainScene* scene);

  protected:
    bool frameCue(int frame) override;
    void onFinished() override;

  private:
    void hudButtons(int fromFrame, bool enabled);
};
