#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Timer.h"

class AdZengamen;

// The maker's own full-screen ad: a page of the app API host in a web view, inside a frame with
// a close button, over a darkened background. It shows once its page has passed its test, and
// gives up when none has within GIVE_UP_MS; one that failed stays parked for good. The clip
// sits on the application root, above the scenes, while it is meant to be on screen.
class Zengamen : public rt::Clip {
  public:
    static inline const std::string SYMBOL = "Zengamen";
    static inline const std::string version = "2.0.2";
    static constexpr double GIVE_UP_MS = 3000;
    static constexpr double PARKED = -3000;
    // stat: no answer yet, the page shown, the load failed.
    static constexpr int STAT_NONE = 0, STAT_SHOWN = 2, STAT_FAILED = 9;

    using Callback = std::function<void()>;
    using StopCallback = std::function<void(int flg)>;

    Zengamen(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
             const std::string& vNo, const std::string& lang = "ja");
    ~Zengamen() override;

    void _start();
    void call_zengamen_stop(int flg);
    void set_alpha(double alpha = 0.6);
    void _remove();
    void setCompleteCallback(Callback cb) { completeCallback_ = std::move(cb); }
    void setFailedCallback(Callback cb) { failedCallback_ = std::move(cb); }
    void setStopCallback(StopCallback cb) { stopCallback_ = std::move(cb); }
    // The loader's reports: a page shown, a failure.
    void _complete();
    void _error();
    void _chudan();
    void _onActive();
    bool isStart() const;

    int stat = STAT_NONE;
    std::unique_ptr<AdZengamen> adZengamen;

    // The display the page's address names, in stage units.
    double displayWidth() const { return displayWidth_; }
    double displayHeight() const { return displayHeight_; }
    bool giveUpRunning() const { return giveUp_->running(); }

  private:
    rt::DisplayObject* part(const std::string& name) const;
    rt::Clip* clipPart(const std::string& name) const;
    bool onRoot() const;
    void park();
    void giveUp();

    std::weak_ptr<rt::Container> root_;
    std::string lang_;
    double displayWidth_ = 0, displayHeight_ = 0;
    Callback completeCallback_, failedCallback_;
    StopCallback stopCallback_;
    std::unique_ptr<rt::Timer> giveUp_;
    rt::ListenerId closeDown_ = 0;
    rt::Lifetime life_;
};
