#pragma once

#include "runtime/display/Clip.h"

// The invisible hit area named "dummy" inside every touchable clip; touch targets are
// registered on it rather than on the clip that holds it.
class DummyMC : public rt::Clip {
  public:
    static void bindSymbol();

    DummyMC();
    // Stops its animation, drops its touch targets and empties it. A second call does nothing.
    void _delete();

  private:
    bool deleted_ = false;
};
