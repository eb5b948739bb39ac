#pragma once

#include "clips/StagedClip.h"

// The rank-up card: the pot with the new rank's digits, a shower of crumbs, and the stock
// maximum before and after; its close button shows once everything has played.
class RankUpKanryouEnsyutsu : public StagedClip {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int OPEN_STOP = 7;
    static constexpr int CLOSE_FROM = 8;
    static constexpr int AD_FRAME = 6;
    // Frames the arrow waits after the box has come in.
    static constexpr int YAJIRUSHI_WAIT = 16;
    // The ones digit's x when the tens digit shows too.
    static constexpr double ONES_X_WITH_TENS = 14;

    RankUpKanryouEnsyutsu();
    void _start(IFMainScene* scene);

  protected:
    bool frameCue(int frame) override;

  private:
    void showRank(int rank);
    void chain();
};
