#pragma once

#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

// One row of the test log: the skip count, the event and its number.
class LogScrollContent : public rt::Clip {
  public:
    LogScrollContent();
    rt::TextField* skipText() const;
    rt::TextField* eventText() const;
    rt::TextField* numText() const;
    // Stops its animations, drops its touch targets and empties it. A second call does nothing.
    void _delete();

  private:
    bool deleted_ = false;
};
