#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/EventDispatcher.h"

class OwnAdLoader;

// What the clips of the maker's two web-view ads share: the display their page is sized to,
// the state of the last load, the three callbacks to the facade, the close button's hook, the
// loading animation and the parked place off-screen; suspend and resume go to the loader.
class OwnAdClip : public rt::Clip {
  public:
    static inline const std::string version = "2.0.2";
    static constexpr double PARKED = -3000;
    // stat: no answer yet, the page shown, the load failed.
    static constexpr int STAT_NONE = 0, STAT_SHOWN = 2, STAT_FAILED = 9;

    using Callback = std::function<void()>;
    using StopCallback = std::function<void(int flg)>;

    void setCompleteCallback(Callback cb) { completeCallback_ = std::move(cb); }
    void setFailedCallback(Callback cb) { failedCallback_ = std::move(cb); }
    void setStopCallback(StopCallback cb) { stopCallback_ = std::move(cb); }
    void _chudan();
    void _onActive();
    bool isStart() const;

    int stat = STAT_NONE;

    // The display the page's address names, in stage units.
    double displayWidth() const { return displayWidth_; }
    double displayHeight() const { return displayHeight_; }

  protected:
    // Named after its symbol; the display is sized from the screen (its height at most
    // `heightMax`).
    OwnAdClip(const std::string& symbol, std::weak_ptr<rt::Container> root, std::string lang,
              double heightMax);

    virtual OwnAdLoader* loader() const = 0;
    rt::DisplayObject* part(const std::string& name) const { return getChildByName(name); }
    rt::Clip* clipPart(const std::string& name) const { return child<rt::Clip>(name); }
    rt::Clip* loadingAnimation() const { return clipPart("anim_loading"); }
    void showLoading();
    void hideLoading();
    // Off-screen, out of sight: the loading animation stopped and hidden.
    void park();
    // A press on the close button (if there is one) calls `onPress`; unhooking forgets it.
    void hookClose(rt::DisplayObject* button, std::function<void()> onPress);
    void unhookClose(rt::DisplayObject* button);
    // The facade is told nothing more.
    void forgetCallbacks();
    // A page shown: the loading animation gone, the state, on screen, the facade told.
    void shown();
    // A load failed: the state, the facade told.
    void failed();
    void stopped(int flg) {
        if (stopCallback_) stopCallback_(flg);
    }

    std::weak_ptr<rt::Container> root_;
    std::string lang_;
    rt::Lifetime life_;

  private:
    double displayWidth_ = 0, displayHeight_ = 0;
    Callback completeCallback_, failedCallback_;
    StopCallback stopCallback_;
    rt::ListenerId closeDown_ = 0;
};
