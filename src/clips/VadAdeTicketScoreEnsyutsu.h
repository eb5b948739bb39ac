#pragma once

#include "clips/StagedClip.h"

// The VadAde ticket's result: pieces fired and merged, their sum as the score with its stamp,
// and a new best marked.
class VadAdeTicketScoreEnsyutsu : public StagedClip {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_SHARE = 2;
    static constexpr int OPEN_STOP = 101;
    static constexpr int CLOSE_FROM = 102;
    static constexpr int AD_FRAME = 7;
    static constexpr int SHARE_FRAME = 90;

    VadAdeTicketScoreEnsyutsu();
    void _start(IFMainScene* scene);

    // The stamp's frame for a score: 1 below 30 up to 9 from 140.
    static int stampFrame(int score);
};
