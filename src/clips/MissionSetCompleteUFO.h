#pragma once

#include "runtime/display/Clip.h"

// The UFO of the set-complete clips. Its tag counts the sets sent away so far (the set it
// carries included) and a badge marks the milestones.
class MissionSetCompleteUFO : public rt::Clip {
  public:
    static void bindSymbol();

    MissionSetCompleteUFO();
    // The badge's frame for a count of sets: 1 to 5 for 100, 200, 500, 777 and 1000; 0 for
    // every other count, which shows no badge.
    static int kiribanFrame(int sets);
    void _delete();

  private:
    bool deleted_ = false;
};
