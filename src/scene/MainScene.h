#pragma once

#include <string>

#include "app/SceneClip.h"

// The main game scene. This build shows its layout and runs an empty frame loop.
class MainScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "MainScene";
    MainScene();

    void _start() override;
    void play_loop(rt::Event& e) override {}
    // Queues the notice strip of a reached achievement record (1 to 80).
    void jissekiNoticeStart(int no) {}
};
