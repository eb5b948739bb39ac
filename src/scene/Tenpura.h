#pragma once

#include "runtime/display/Clip.h"

// A piece: one tempura of a level, its raw and fried pictures and its effect clips.
// Only what the game state needs so far: the pot's saved pieces are rebuilt as these.
class Tenpura : public rt::Clip {
  public:
    Tenpura();

    int level = 0;     // 1 to 200; 0 for none
    int comboNo = -1;  // index of its combo counter; -1 for none
};
