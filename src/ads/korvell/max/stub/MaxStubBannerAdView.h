#pragma once

#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/loop/Timer.h"

// The footer banner's placeholder: a half-transparent black strip of the scaled banner size
// holding a light inner banner with its title and unit id. While refreshing, the inner banner
// jumps among three placements every interval; a tap on it stops the refresh and moves it
// to the next placement in order.
class MaxStubBannerAdView : public rt::Sprite {
  public:
    static constexpr int BANNER_WIDTH = 320;
    static constexpr int BANNER_HEIGHT = 50;

    MaxStubBannerAdView(const std::string& title, const std::string& adUnitId, double scale,
                        double intervalSec = 15);
    ~MaxStubBannerAdView() override;

    void startAutoRefresh();
    void stopAutoRefresh();
    bool isAutoRefreshing() const { return timer_ && timer_->running(); }
    double getAutoRefreshInterval() const { return intervalSec_; }
    void setAutoRefreshInterval(double sec);

    double adScale() const { return scale_; }
    int adWidth() const { return static_cast<int>(BANNER_WIDTH * scale_); }
    int adHeight() const { return static_cast<int>(BANNER_HEIGHT * scale_); }
    // 0 full size at the top left; 1 at 0.7 centred at the top; 2 at 0.7 centred at the
    // bottom. A new banner starts at 1.
    int placement() const { return placement_; }

    // Stops and drops the timer, detaches the tap, clears both drawings, drops the text lines.
    void dispose();

    rt::Sprite* innerBanner() const { return inner_.get(); }

  private:
    void applyPlacement(int index);
    void onTimer();
    void onTap();

    double scale_;
    double intervalSec_;
    int placement_ = 1;
    std::shared_ptr<rt::Sprite> inner_;
    std::shared_ptr<rt::TextField> title_;
    std::shared_ptr<rt::TextField> adUnitId_;
    std::unique_ptr<rt::Timer> timer_;
    rt::ListenerId tap_ = 0;
};
