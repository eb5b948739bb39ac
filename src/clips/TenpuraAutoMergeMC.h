#pragma once

#include "clips/StagedClip.h"

// The auto-merge light over the pot. The scene gathers the pieces at frame 69, waits a second
// at the stop at 97, merges as it plays on from 98 and scatters the pieces as the light ends.
class TenpuraAutoMergeMC : public StagedClip {
  public:
    static constexpr int GATHER_FRAME = 69;
    static constexpr int WAIT_FRAME = 97;
    static constexpr int MERGE_FROM = 98;
    static constexpr int CRACKER_FRAME = 100;

    TenpuraAutoMergeMC();
    void _start(IFMainScene* scene);
};
