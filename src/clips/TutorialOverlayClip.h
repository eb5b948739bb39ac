#pragma once

#include <string>

#include "runtime/display/Clip.h"

// The plain overlays that the tutorial scripts put over the scene (the fingers and the choice
// buttons): named by their symbol, so a dump of the scene shows them, and released by the
// scene itself.
class TutorialOverlayClip : public rt::Clip {
  public:
    // Stops its animations, drops its touch targets and empties it. A second call does nothing.
    void _delete();

  protected:
    explicit TutorialOverlayClip(const std::string& symbol);

  private:
    bool deleted_ = false;
};
