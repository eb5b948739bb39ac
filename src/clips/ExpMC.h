#pragma once

#include "runtime/display/Clip.h"

// The experience orb that flies from a merge to the rank gauge; the scene moves it.
class ExpMC : public rt::Clip {
  public:
    static void bindSymbol();

    ExpMC();
    // Stops its animation, drops its touch targets and empties it. A second call does nothing.
    void _delete();

  private:
    bool deleted_ = false;
};
