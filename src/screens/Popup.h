#pragma once

#include <string>
#include <vector>

#include "ads/RewardRequest.h"
#include "clips/StagedClip.h"
#include "screens/IFPopupScene.h"

class StatusManager;
// The common form of every popup: a staged clip whose inner clip `mc` holds its controls,
// texts and pictures. Each control is a named clip inside `mc` whose child `dummy` is its touch
// area; the controls' bits follow the order in which the popup names them (1, 2, 4, ...).
//
// Frames: 1 goes to 2; 2 rests before _start; 3 to 11 open; 11 rests open; 12 to 20 close;
// 20, the last, ends it. The dress-up screen opens over 3 to 12 and closes over 13 to 16.
class Popup : public StagedClip {
  public:
    static constexpr int OPEN_STOP = 11;
    static constexpr int CLOSE_FROM = 12;
    static constexpr int LAST_FRAME = 20;

    // The inner clip; the owner reaches controls, texts and pictures through it.
    rt::Clip* mc = nullptr;

    // The common opening for the main scene; popups with arguments take them after the scene.
    void _start(IFPopupScene* scene);
    void _delete() override;
    // The scene that opened the popup, until it is released.
    IFPopupScene* owner() const { return scene_; }

    // The control of that name inside mc (dots walk deeper), or none.
    rt::Clip* control(const std::string& name) const;
    // The bit of the control of that name; 0 if the popup has none.
    int bitOf(const std::string& name) const;
    // Switches a control's touches (its look by frame is the popup's own business).
    void enableControl(const std::string& name, bool on);
    // Every control takes touches.
    void enableControls();
    // The text field of that name inside mc (dots walk deeper), or none.
    rt::TextField* text(const std::string& name) const;

    // The one result of a reward video this popup asked for (the popups that offer one):
    // "failed" and "timeout" bring up the video-failed notice, those and "canceled" make the
    // video control usable again, "finished" has the owner grant the reward.
    virtual void finishVideo(const std::string& result);
    // The owner asked for the video: the video control is disabled until the result.
    virtual void videoRequested(const RewardRequest& request);
    bool isVideoPending() const { return videoPending_; }
    // The control that asks for the video; "" in popups without one.
    const std::string& videoControl() const { return videoControl_; }

    // The owner's step of the running popup: a play, then the lowest control pressed since the
    // last step served.
    virtual void step();
    // What the control of that bit does; nothing by default.
    virtual void serve(int) {}

    // Redraws the page it shows (popups with pages); nothing by default.
    virtual void pageUpdate() {}
    // The owner's once-a-second refresh while the popup runs (popups that show a time or
    // money); nothing by default.
    virtual void secondUpdate() {}

  protected:
    // `controls` in bit order; `videoControl` names the one that asks for a reward video.
    Popup(const std::string& symbol, std::vector<std::string> controls,
          std::string videoControl = "", Frames frames = standardFrames());
    static Frames standardFrames() { return {OPEN_STOP, CLOSE_FROM, 0, {}}; }
    // The video control is usable again after a result that granted nothing.
    virtual void videoEnded();
    // The serve of a popup whose one control, bit 1, closes it.
    void closeOnFirstControl(int bit);
    // The game state, or none where no game runs.
    StatusManager* state() const;

  private:
    IFPopupScene* scene_ = nullptr;
    std::vector<std::string> controls_;
    std::string videoControl_;
    bool videoPending_ = false;
    RewardRequest request_;
};
