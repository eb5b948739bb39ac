#pragma once

#include <memory>
#include <string>

#include "ads/OwnAdClip.h"
#include "runtime/loop/Timer.h"

class AdZengamen;

// The maker's own full-screen ad: a page of the app API host in a web view, inside a frame with
// a close button, over a darkened background. It shows once its page has passed its test, and
// gives up when none has within GIVE_UP_MS; one that failed stays parked for good. The clip
// sits on the application root, above the scenes, while it is meant to be on screen.
class Zengamen : public OwnAdClip {
  public:
    static inline const std::string SYMBOL = "Zengamen";
    static constexpr double GIVE_UP_MS = 3000;

    Zengamen(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
             const std::string& vNo, const std::string& lang = "ja");
    ~Zengamen() override;

    void _start();
    void call_zengamen_stop(int flg);
    void set_alpha(double alpha = 0.6);
    void _remove();
    // The loader's reports: a page shown, a failure.
    void _complete();
    void _error();

    std::unique_ptr<AdZengamen> adZengamen;

    bool giveUpRunning() const { return giveUp_->running(); }

  private:
    OwnAdLoader* loader() const override;
    rt::DisplayObject* closeButton() const;
    bool onRoot() const;
    void giveUp();

    std::unique_ptr<rt::Timer> giveUp_;
};
