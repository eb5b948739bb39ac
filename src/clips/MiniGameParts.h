#pragma once

#include "runtime/display/Clip.h"

// The radish of the sorting mini game: he idles, blows his whistle at the start, gets angry at
// a wrong drop and ducks under an explosion, each part played from its first frame.
class MiniGameZadizozir : public rt::Clip {
  public:
    static constexpr int IDLE_FROM = 3;
    static constexpr int WHISTLE_START_FROM = 139;
    static constexpr int WHISTLE_END_FROM = 150;
    static constexpr int WHISTLE_END_LAST = 160;
    static constexpr int OKORU_FROM = 161;
    static constexpr int OKORU_WHISTLE_FRAME = 165;
    static constexpr int OKORU_LAST = 192;
    static constexpr int BAKUHATSU_FROM = 193;
    static constexpr int BAKUHATSU_LAST = 273;

    MiniGameZadizozir() : rt::Clip("MiniGameZadizozir") {}
    void idle() { gotoAndPlay(IDLE_FROM); }
    void whistleStart() { gotoAndPlay(WHISTLE_START_FROM); }
    void whistleEnd() { gotoAndPlay(WHISTLE_END_FROM); }
    void okoru() { gotoAndPlay(OKORU_FROM); }
    void bakuhatsu() { gotoAndPlay(BAKUHATSU_FROM); }
    // Back to idle at the end of the whistle, the anger and the explosion.
    void play_loop();
};

// A bomb on the belt: its fuse burns from the start; pressed, it blows every piece off.
class MiniGameBomb : public rt::Clip {
  public:
    MiniGameBomb();
    void explode();
    rt::DisplayObject* dummy = nullptr;
};
