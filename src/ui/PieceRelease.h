#pragma once

#include "runtime/display/Clip.h"
#include "runtime/library/Library.h"

// The common end of the pot's small clips: every animation inside stopped, the touch targets
// registered inside dropped, the children removed.
class PieceRelease {
  public:
    static void release(rt::Container* clip);
};
