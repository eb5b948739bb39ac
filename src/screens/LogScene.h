#pragma once

#include <string>

#include "app/SceneClip.h"

// The test-build log scene. This build shows its frame and runs an empty frame loop.
class LogScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "LogScene";
    LogScene();

    void _start() override;
    void play_loop(rt::Event& /*e*/) override {}
};
