#pragma once

#include <string>

#include "runtime/display/Clip.h"

class MainScene;

// The lifecycle of popups and sequences: the owner starts the clip, steps it every frame,
// reads and clears its button bits, and deletes it in the frame after its stat drops to 0.
// This build has no art for the sequences, so a started clip finishes in its first step.
class StagedClip : public rt::Clip {
  public:
    StagedClip() = default;
    explicit StagedClip(const std::string& symbol);

    int stat = 0;
    int onButtonFlg = 0;

    virtual void _start(MainScene* scene);
    virtual void play_loop();
    virtual void close();
    // Stops its animation, drops its touch targets and empties it. A second call does nothing.
    virtual void _delete();

  protected:
    MainScene* scene_ = nullptr;

  private:
    bool deleted_ = false;
};
