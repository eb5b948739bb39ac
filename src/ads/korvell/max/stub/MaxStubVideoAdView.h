#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

// The full-screen placeholder of a video ad. Its buttons play out how the video ends: the
// X and "閉じる" close it, "最後まで視聴した" closes it watched, "視聴を中断した" closes it
// unwatched and "再生失敗した" reports that it could not be shown. The interstitial shows
// "閉じる", the reward video the watched and stopped pair; X and the failure button are
// always there.
class MaxStubVideoAdView : public rt::Sprite {
  public:
    // Called once per setting, at the first press of a button.
    using CloseEventCallback = std::function<void(bool rewarded, bool failed)>;

    MaxStubVideoAdView(double width, double height);

    void setTitle(const std::string& name);
    void setAdUnitId(const std::string& adUnitId);
    void setUseRewardAndCancelButton();
    void setUseCloseButton();
    void setCloseEventCallback(CloseEventCallback callback);
    // Clears the background and drops the two text lines.
    void dispose();

    rt::Sprite* xButton() const { return x_.get(); }
    rt::Sprite* closeButton() const { return close_.get(); }
    rt::Sprite* rewardButton() const { return reward_.get(); }
    rt::Sprite* cancelButton() const { return cancel_.get(); }
    rt::Sprite* failedButton() const { return failed_.get(); }
    const rt::TextField* titleLine() const { return title_.get(); }
    const rt::TextField* adUnitIdLine() const { return adUnitId_.get(); }

  private:
    std::shared_ptr<rt::Sprite> button(const std::string& name, const std::string& label, double x,
                                       double y, bool rewarded, bool failed);
    void press(bool rewarded, bool failed);

    double width_, height_;
    std::shared_ptr<rt::TextField> title_;
    std::shared_ptr<rt::TextField> adUnitId_;
    std::shared_ptr<rt::Sprite> x_, close_, reward_, cancel_, failed_;
    CloseEventCallback callback_;
};
