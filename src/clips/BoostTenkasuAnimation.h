#pragma once

#include <memory>

#include "clips/BoostAnimation.h"

class Tenpura;

// The tenkasu boost: a bowl of crumbs in the middle of the pot waits, across restarts, for one
// pot piece dropped on it, and raises that piece one level.
class BoostTenkasuAnimation : public BoostAnimation {
  public:
    static constexpr int LAST_FRAME = 24;
    // Frames of mc: the raise starts at 74, the raised level shows at 88, the sparkle at 98.
    static constexpr int RAISE_FROM = 74;
    static constexpr int RAISED_FRAME = 88;
    static constexpr int SPARKLE_FRAME = 98;

    BoostTenkasuAnimation();
    void _start(IFMainScene* scene);
    // Whether a piece dropped on the bowl now is taken: only once the intro has ended and only
    // the first piece (the raise that follows takes no second one).
    bool acceptsDrop() const;
    // The piece of pot slot `slot` was dropped on the bowl: it goes up one level (at most to
    // the top level) and a new mission is drawn.
    void mergeStart(int slot);
    void _delete() override;

    rt::DisplayObject* haikei = nullptr;
    int currentTenpuraIndex = -1;
    bool newTenpuraFlg = false;

  protected:
    bool frameCue(int frame) override;

  private:
    // Each frame at the last frame: the bowl takes no touches and follows mc's raise.
    void lastFrameStep();
    void finishRaise();
    Tenpura* bowlPiece() const;

    // The dropped piece, held by identity: it may leave its slot before the raise ends.
    std::weak_ptr<Tenpura> piece_;
};
