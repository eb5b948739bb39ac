#pragma once

#include "runtime/display/Clip.h"

// The strip that announces a reached achievement record; it rests at frame 1 until its owner
// plays it, and stops at its last frame.
class JissekiNoticeMC : public rt::Clip {
  public:
    JissekiNoticeMC() = default;
    int jissekiNo = 0;
};
