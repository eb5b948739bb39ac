/*
 * Draws a translucent strip with an opaque inner banner and moves that inner banner among three
 * placements. The repeating timer and the tap both end in applyPlacement, which keeps placement_
 * in step with what is shown. The constructor does not start the timer, so nothing moves by itself
 * until startAutoRefresh is called. After disposal the timer is gone, and starting or stopping the
 * refresh does nothing.
 */
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"

#include "ads/korvell/max/stub/MaxStubText.h"
#include "runtime/display/Event.h"
#include "util/Random.h"

namespace {
constexpr std::uint32_t kInnerColor = 0xDDDDDD;
constexpr std::uint32_t kTextColor = 0x888888;
constexpr double kTextSize = 20;
constexpr double kGap = 1;  // between each line and the middle
constexpr double kSmall = 0.7;

std::string whole(double v) {
    return std::to_string(static_cast<int>(v));
}
}  // namespace

MaxStubBannerAdView::MaxStubBannerAdView(const std::string& title, const std::string& adUnitId,
                                         double scale, double intervalSec)
    : scale_(scale), intervalSec_(intervalSec) {
    setName("Max_" + whole(BANNER_WIDTH) + "x" + whole(BANNER_HEIGHT));
    const double w = adWidth(), h = adHeight();
    graphics.beginFill(0x000000, 0.5);
    graphics.drawRect(0, 0, w, h);
    graphics.endFill();

    inner_ = rt::make<rt::Sprite>();
    inner_->setName("innerBanner");
    inner_->graphics.beginFill(kInnerColor, 1);
    inner_->graphics.drawRect(0, 0, w, h);
    inner_->graphics.endFill();
    title_ = MaxStubText::centredLine("title", kTextSize, kTextColor);
    title_->setText(title + " (" + whole(w) + "x" + whole(h) + ")");
    MaxStubText::placeBottom(*title_, w / 2, h / 2 - kGap);
    inner_->addChild(title_);
    adUnitId_ = MaxStubText::centredLine("adUnitId", kTextSize, kTextColor);
    adUnitId_->setText("AdUnitId: " + adUnitId);
    MaxStubText::placeTop(*adUnitId_, w / 2, h / 2 + kGap);
    inner_->addChild(adUnitId_);
    addChild(inner_);
    applyPlacement(1);

    tap_ = inner_->addEventListener(
        rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { onTap(); }, false, token());
    // The interval is kept in seconds and the timer takes milliseconds: 15 becomes 15000.
    timer_ = std::make_unique<rt::Timer>(intervalSec_ * 1000, 0);
    timer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { onTimer(); });
}

MaxStubBannerAdView::~MaxStubBannerAdView() = default;

void MaxStubBannerAdView::startAutoRefresh() {
    // A start while already running is ignored, so the interval under way is left alone.
    if (timer_ && !timer_->running()) timer_->start();
}

void MaxStubBannerAdView::stopAutoRefresh() {
    if (timer_) timer_->stop();
}

void MaxStubBannerAdView::setAutoRefreshInterval(double sec) {
    intervalSec_ = sec;
    if (timer_) timer_->setDelay(sec * 1000);
}

void MaxStubBannerAdView::applyPlacement(int index) {
    placement_ = index;
    const double w = adWidth(), h = adHeight();
    const double s = index == 0 ? 1 : kSmall;
    inner_->setScaleX(s);
    inner_->setScaleY(s);
    // At scale 2 the strip is 640x100 and the small banner 448x70: x is (640 - 448) / 2 = 96, and
    // y is 0 for placement 1 or 100 - 70 = 30 for placement 2.
    inner_->setX(index == 0 ? 0 : (w - kSmall * w) / 2);
    inner_->setY(index == 2 ? h - kSmall * h : 0);
}

void MaxStubBannerAdView::onTimer() {
    // The current placement may come again.
    applyPlacement(Random::range(0, 2));
}

void MaxStubBannerAdView::onTap() {
    if (timer_) timer_->reset();
    // Unlike the timer's pick, a tap always changes the placement: from the initial 1 it goes to
    // 2, then 0, then 1 again.
    applyPlacement((placement_ + 1) % 3);
}

void MaxStubBannerAdView::dispose() {
    if (timer_) timer_->stop();
    timer_.reset();
    // The inner banner itself stays a child and a member, because applyPlacement uses it without a
    // check; only its listener, drawing and lines go.
    if (inner_ && tap_) inner_->removeEventListener(rt::MouseEvent::MOUSE_UP, tap_);
    tap_ = 0;
    graphics.clear();
    if (inner_) {
        inner_->graphics.clear();
        inner_->removeChildren();
    }
    title_.reset();
    adUnitId_.reset();
}
