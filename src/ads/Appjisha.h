#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/EventDispatcher.h"

class AdAppJisha;

// The maker's app wall: its page of the maker's other apps in a web view over most of the
// display, with a title picture, a close button and a background. It has no time limit, stays
// open (loading) when its page fails, and a page that passed shows again at once. The clip
// joins the application root as soon as it is made, parked off-screen until it opens.
class Appjisha : public rt::Clip {
  public:
    static inline const std::string SYMBOL = "Appjisha";
    static inline const std::string version = "2.0.2";
    static constexpr double PARKED = -3000;
    static constexpr double DISPLAY_HEIGHT_MAX = 1280;
    static constexpr int STAT_NONE = 0, STAT_SHOWN = 2, STAT_FAILED = 9;

    using Callback = std::function<void()>;
    using StopCallback = std::function<void(int flg)>;

    Appjisha(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
             const std::string& vNo, int mode, rt::BitmapDataPtr haikei,
             rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title,
             const std::string& lang = "ja");
    ~Appjisha() override;

    void _start();
    void call_stop(int flg);
    void _remove();
    void setCompleteCallback(Callback cb) { completeCallback_ = std::move(cb); }
    void setFailedCallback(Callback cb) { failedCallback_ = std::move(cb); }
    void setStopCallback(StopCallback cb) { stopCallback_ = std::move(cb); }
    void _complete();
    void _error();
    void _chudan();
    void _onActive();
    bool isStart() const;

    int stat = STAT_NONE;
    std::unique_ptr<AdAppJisha> adAppJisha;

    double displayWidth() const { return displayWidth_; }
    double displayHeight() const { return displayHeight_; }

  private:
    rt::DisplayObject* part(const std::string& name) const { return getChildByName(name); }
    rt::Clip* loadingAnimation() const { return child<rt::Clip>("anim_loading"); }
    void addPicture(const std::string& holder, const rt::BitmapDataPtr& picture, bool centred);
    void park() { setXY(PARKED, PARKED); }

    std::weak_ptr<rt::Container> root_;
    std::string lang_;
    double displayWidth_ = 0, displayHeight_ = 0;
    Callback completeCallback_, failedCallback_;
    StopCallback stopCallback_;
    rt::ListenerId closeDown_ = 0;
    bool joinedRoot_ = false;
    rt::Lifetime life_;
};
