#pragma once

#include "clips/StagedClip.h"

// The record card of a newly reached level.
class NewTenpuraEnsyutsu : public StagedClip {
  public:
    void _start(MainScene* scene, int level);
    int level = 0;
};
