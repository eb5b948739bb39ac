#pragma once

#include "clips/StagedClip.h"

// The common opening of the item-use clips over the pot: shown, playing from frame 3, and the
// sound of the item coming out.
class UseItemClip : public StagedClip {
  public:
    void _start(IFMainScene* scene);

  protected:
    using StagedClip::StagedClip;
};
