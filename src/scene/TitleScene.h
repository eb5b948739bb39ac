#pragma once

#include <memory>
#include <string>

#include "scene/SceneClip.h"

class LinePop;
class GameServices;
class SharePop;
class StatusManager;

// The title screen: its intro plays from frame 3 with its sound cues; the start button skips
// the intro, and once the intro has reached its end it enters the game. The privacy, friend
// and share buttons come alive with the intro's last frame. The scene owns two popups, the
// friend invitation and the share popup, and steps them itself.
class TitleScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "TitleScene";

    // Buttons, in bit order.
    static constexpr int BTN_START = 1;
    static constexpr int BTN_PRIVACY_POLICY = 2;
    static constexpr int BTN_FRIEND = 4;
    static constexpr int BTN_SHARE = 8;

    // Frames of the intro: where a skip lands, and where the three small buttons come alive.
    static constexpr int SKIP_FRAME = 104;
    static constexpr int BUTTONS_FRAME = 105;

    TitleScene();
    ~TitleScene() override;

    void _start() override;
    void play_loop(rt::Event& e) override;
    void _delete() override;

    // The effect the intro plays at a frame, or "" for none.
    static std::string cueAt(int frame);

    int onButtonFlg = 0;
    std::shared_ptr<LinePop> linePop;
    std::shared_ptr<SharePop> sharePop;
    rt::Clip* titleMC = nullptr;
    rt::DisplayObject* layerPopDummy = nullptr;

  private:
    void buttonPhase(int bit);
    void serveLinePop(LinePop& pop, int bit);
    void serveSharePop(SharePop& pop, int bit);
    // Opens a new popup into its field just below the scene's popup marker; an occupied
    // field opens nothing.
    template <class T, class... A>
    void openPopup(std::shared_ptr<T>& field, A&&... args);
    // The title's step of one popup: stepped and its lowest pressed control served while it
    // runs; released once it has finished.
    template <class T>
    void stepPopup(std::shared_ptr<T>& field, void (TitleScene::*serve)(T&, int));
    void enableButtons(bool start, bool others);
    rt::DisplayObject* button(const char* name) const;

    GameServices* main_ = nullptr;
    StatusManager* sm_ = nullptr;
    // The start was taken: the buttons stay off until the scene is gone.
    bool leaving_ = false;
};
