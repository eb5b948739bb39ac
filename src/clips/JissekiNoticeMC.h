#pragma once

#include "runtime/display/Clip.h"

class JissekiMC;

// The strip that announces a reached achievement record with its badge in mc.jissekiMC. A
// queued strip waits at frame 1, where it shows nothing; played from frame 2 it slides in and
// out and stops at its last frame. It takes no touches.
class JissekiNoticeMC : public rt::Clip {
  public:
    static void bindSymbol();

    JissekiNoticeMC();
    JissekiMC* jissekiMC() const;
    void _delete();

    int jissekiNo = 0;

  private:
    bool deleted_ = false;
};
