#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/SceneClip.h"

class GameServices;
class StatusManager;
class MyScroll;
class LogScrollContent;

// The test build's log: how many reward videos and interstitials were seen, what they may
// have earned, and the play log as a list that scrolls by dragging. Only the menu of a test
// build leads here; its close button goes back to the game.
class LogScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "LogScene";
    static constexpr int BTN_CLOSE = 1;

    LogScene();
    ~LogScene() override;

    void _start() override;
    void play_loop(rt::Event& e) override;
    void _remove() override;
    void _delete() override;

    // Appends one empty row to the list.
    void addLine();
    // The estimate in yen of R reward videos and I interstitials, as the shortest decimal.
    static std::string ltvText(int rewards, int inters);

    int onButtonFlg = 0;
    // The rows in order; entry 0 stays empty so that row i shows log entry i.
    std::vector<std::shared_ptr<LogScrollContent>> contentList;

  private:
    GameServices* main_ = nullptr;
    StatusManager* sm_ = nullptr;
    rt::Clip* mc = nullptr;
    rt::Clip* container = nullptr;
    std::unique_ptr<MyScroll> scroll;
    double containerStartY = 0;
    double nextLineY = 0;
    int lineNum = 0;
};
