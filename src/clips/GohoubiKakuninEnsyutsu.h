#pragma once

#include "clips/StagedClip.h"

// The reward confirmation after a cleared mission: the boost drawn (1 flour, 2 tenkasu,
// 3 ticket) and a button that leads to its use.
class GohoubiKakuninEnsyutsu : public StagedClip {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int OPEN_STOP = 72;
    static constexpr int CLOSE_FROM = 73;
    static constexpr int AD_FRAME = 7;

    GohoubiKakuninEnsyutsu();
    void _start(IFMainScene* scene, int boostType);
    int getBoostType() const { return boostType; }

  private:
    int boostType = 0;
};
