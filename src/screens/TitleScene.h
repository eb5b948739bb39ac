#pragma once

#include <string>

#include "app/SceneClip.h"

// The title screen: its intro plays from frame 3, and the start control enters the game.
class TitleScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "TitleScene";
    TitleScene();

    void _start() override;
    void play_loop(rt::Event& e) override;

    static constexpr int BTN_START = 1;
    int onButtonFlg = 0;

  private:
    rt::Clip* titleMC_ = nullptr;
};
