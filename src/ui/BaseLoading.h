#pragma once

#include <functional>
#include <string>

#include "runtime/display/Clip.h"

// The protocol of a loading curtain over an 18-frame clip: 1 idle and hidden, 2 to 9 fading
// out, 10 full cover, 11 held, 11 to 17 fading in, 18 gone. An inner view shows either the
// loading picture (its frame 1) or the notice that an ad follows (its frame 2).
class BaseLoading : public rt::Clip {
  public:
    explicit BaseLoading(const std::string& symbol);

    void setup(rt::Clip* innerMc);
    bool isShown() const { return parent() != nullptr; }

    void startFadeOut();
    bool isFadingOut() const { return currentFrame() < 10; }
    bool isFinishedFadeOut() const { return currentFrame() == 10; }
    void keepFadeOut();
    // The callback runs once, on the frame the curtain reaches 18.
    void startFadeIn(std::function<void()> callback = nullptr);
    bool isFadingIn() const { return currentFrame() > 12 && currentFrame() < 17; }
    bool isFinishedFadeIn() const { return currentFrame() == 18; }

    void changeToLoading();
    void changeToPreInter();
    void changeToShowInterNow();

  protected:
    void _startFadeOut();
    void _startFadeIn(std::function<void()> callback);

  private:
    void fadeCheck();
    void showInner(int frame);

    std::weak_ptr<rt::DisplayObject> innerMc_;
    std::function<void()> fadeInCallback_;
    rt::ListenerId fadeCheck_ = 0;
};
