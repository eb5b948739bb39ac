/*
 * Builds a dummy video whose ending is picked by pressing a button. Each button is wired at
 * construction to press() with its own pair of flags, and press() hands that pair to the callback.
 * The close button overlaps the reward and cancel pair, and the constructor hides none of them, so
 * one of the two methods that choose the buttons has to be called before the view is shown.
 */
#include "ads/korvell/max/stub/MaxStubVideoAdView.h"

#include "ads/korvell/max/stub/MaxStubText.h"
#include "runtime/display/Event.h"

namespace {
constexpr std::uint32_t kBackground = 0xDDDDDD;
constexpr std::uint32_t kTextColor = 0x555555;
constexpr double kLineSize = 20;
constexpr double kLabelSize = 26;
constexpr double kCorner = 14;  // the ellipse that rounds the buttons' corners
constexpr double kButtonW = 250, kButtonH = 50;
constexpr double kXSize = 50, kXMargin = 20, kXLabelSize = 40;
}  // namespace

MaxStubVideoAdView::MaxStubVideoAdView(double width, double height)
    : width_(width), height_(height) {
    setName("Max_VIDEO_AD");
    graphics.beginFill(kBackground, 1);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
    const double cx = width / 2, my = height / 2;

    x_ = rt::make<rt::Sprite>();
    x_->setName("xButton");
    x_->graphics.beginFill(kBackground, 1);
    x_->graphics.drawRoundRect(0, 0, kXSize, kXSize, kCorner, kCorner);
    x_->graphics.endFill();
    auto cross = MaxStubText::centredLine("label", kXLabelSize, kTextColor);
    cross->setText("×");
    // Centred on the square, nudged 1 left and 1 down.
    cross->setXY(kXSize / 2 - 1, (kXSize - cross->height()) / 2 + 1);
    x_->addChild(cross);
    // On a width of 640 the square starts at 640 - 20 - 50 = 570, which leaves 20 free at the
    // right and at the top.
    x_->setXY(width - kXMargin - kXSize, kXMargin);
    x_->addEventListener(
        rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { press(false, false); }, false, token());
    addChild(x_);

    adUnitId_ = MaxStubText::centredLine("adUnitId", kLineSize, kTextColor);
    adUnitId_->setText("AdUnitId: xxxxx");
    MaxStubText::placeTop(*adUnitId_, cx, my - 100);
    addChild(adUnitId_);
    title_ = MaxStubText::centredLine("title", kLineSize, kTextColor);
    // The title takes its position from the unit id line, so that line must be made and placed
    // before this call.
    setTitle("xxxxx");
    addChild(title_);

    // With a width of 640 the close button spans 195 to 445, the reward button 60 to 310 and the
    // cancel button 330 to 580, all on one row; the failure button starts 50 below that row's
    // bottom.
    const double row = my + 50;
    close_ = button("closeButton", "閉じる", cx - kButtonW / 2, row, false, false);
    reward_ = button("rewardButton", "最後まで視聴した", cx - 10 - kButtonW, row, true, false);
    cancel_ = button("cancelButton", "視聴を中断した", cx + 10, row, false, false);
    failed_ =
        button("failedButton", "再生失敗した", cx - kButtonW / 2, row + kButtonH + 50, false, true);
}

std::shared_ptr<rt::Sprite> MaxStubVideoAdView::button(const std::string& name,
                                                       const std::string& label, double x, double y,
                                                       bool rewarded, bool failed) {
    auto b = rt::make<rt::Sprite>();
    b->setName(name);
    b->graphics.lineStyle(2, kTextColor);
    b->graphics.beginFill(kBackground, 1);
    b->graphics.drawRoundRect(0, 0, kButtonW, kButtonH, kCorner, kCorner);
    b->graphics.endFill();
    auto text = MaxStubText::centredLine("label", kLabelSize, kTextColor);
    text->setText(label);
    text->setXY(kButtonW / 2, (kButtonH - text->height()) / 2);
    b->addChild(text);
    b->setXY(x, y);
    b->addEventListener(
        rt::MouseEvent::MOUSE_DOWN,
        [this, rewarded, failed](rt::Event&) { press(rewarded, failed); }, false, token());
    addChild(b);
    return b;
}

void MaxStubVideoAdView::setTitle(const std::string& name) {
    if (!title_) return;
    // Placed again after each change of text, since the bottom edge depends on the new height.
    title_->setText(name + " (VideoAd)");
    // Its bottom 5 above the unit id line.
    MaxStubText::placeBottom(*title_, width_ / 2, adUnitId_ ? adUnitId_->y() - 5 : 0);
}

void MaxStubVideoAdView::setAdUnitId(const std::string& adUnitId) {
    if (adUnitId_) adUnitId_->setText("AdUnitId: " + adUnitId);
}

// The buttons are used unchecked here and in setUseCloseButton; that holds even after dispose(),
// which keeps them.
void MaxStubVideoAdView::setUseRewardAndCancelButton() {
    close_->setVisible(false);
    reward_->setVisible(true);
    cancel_->setVisible(true);
}

void MaxStubVideoAdView::setUseCloseButton() {
    close_->setVisible(true);
    reward_->setVisible(false);
    cancel_->setVisible(false);
}

void MaxStubVideoAdView::setCloseEventCallback(CloseEventCallback callback) {
    callback_ = std::move(callback);
}

void MaxStubVideoAdView::press(bool rewarded, bool failed) {
    if (!callback_) return;
    // The callback is taken out before it is called, so a second press finds none, and the
    // callback may set a new one or let go of this view. The explicit null is needed because a
    // moved-from std::function is not guaranteed to be empty.
    CloseEventCallback callback = std::move(callback_);
    callback_ = nullptr;
    callback(rewarded, failed);
}

// The buttons and a callback still waiting are kept. With the lines gone, setTitle and setAdUnitId
// return without effect.
void MaxStubVideoAdView::dispose() {
    graphics.clear();
    if (title_) removeChild(title_.get());
    if (adUnitId_) removeChild(adUnitId_.get());
    title_.reset();
    adUnitId_.reset();
}
