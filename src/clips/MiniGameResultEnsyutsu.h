#pragma once

#include <string>

#include "clips/StagedClip.h"

class StatusManager;

// The sorting mini game's result: the score, the pay for it, the best and the cumulative
// score, and the next prize; a prize earned by this game comes up as the result closes.
class MiniGameResultEnsyutsu : public StagedClip {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_SHARE = 2;
    static constexpr int OPEN_STOP = 100;
    static constexpr int CLOSE_FROM = 101;
    static constexpr int AD_FRAME = 7;
    static constexpr int SHARE_FRAME = 77;
    // The next-to-last frame, at which an earned prize's popup opens.
    static constexpr int HOUSYUU_FRAME = 104;

    // Whether a game earns a prize: its score reaches the next multiple of the prize base
    // above the cumulative score before it. At most one prize a game; the kinds take turns
    // 1, 2, 3, 1, ...
    struct Prize {
        bool earned = false;
        int kind = 0;        // the prize this game grants (when earned)
        int nextKind = 0;    // the prize due after this game
        int pointsLeft = 0;  // points still needed for the next prize after this game
    };
    static Prize prizeFor(int ruikeiBefore, int score, int nextHousyuu);
    // The money a game pays for its score: the pot's own income (the oil's tenfold income does
    // not raise it) times the score times 60.
    static double payFor(const StatusManager& sm);
    // "アゲPOINT" for kind 1, the names of items 2 and 1 for kinds 2 and 3.
    static std::string housyuuName(int kind);

    MiniGameResultEnsyutsu();
    void _start(IFMainScene* scene);
    bool earnedPrize() const { return miniGameHousyuuGetFlg; }
    int getMiniGameNowHousyuu() const { return miniGameNowHousyuu; }

  protected:
    bool frameCue(int frame) override;

  private:
    int miniGameNowHousyuu = 0;
    bool miniGameHousyuuGetFlg = false;
};
