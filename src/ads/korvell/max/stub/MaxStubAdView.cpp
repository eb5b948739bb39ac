/*
 * Builds a still placeholder entirely in its constructor: a translucent box, then two text lines
 * set back to back around its middle. Disposal empties the view but leaves it on the parent that
 * holds it.
 */
#include "ads/korvell/max/stub/MaxStubAdView.h"

#include "ads/korvell/max/stub/MaxStubText.h"

namespace {
constexpr std::uint32_t kTextColor = 0x888888;
constexpr double kTextSize = 16;
constexpr double kGap = 2;  // between each line and the middle

std::string whole(double v) {
    return std::to_string(static_cast<int>(v));
}
}  // namespace

MaxStubAdView::MaxStubAdView(const std::string& title, const std::string& adUnitId, double width,
                             double height, double scale)
    : width_(width), height_(height), scale_(scale) {
    // The name carries the unscaled size, the title below the scaled one: 300x250 at scale 2 is
    // named Max_300x250 and titled (600x500).
    setName("Max_" + whole(width) + "x" + whole(height));
    const double w = adWidth(), h = adHeight();
    graphics.beginFill(0x000000, 0.5);
    graphics.drawRect(0, 0, w, h);
    graphics.endFill();

    title_ = MaxStubText::centredLine("title", kTextSize, kTextColor);
    title_->setText(title + " (" + whole(w) + "x" + whole(h) + ")");
    // The text has to be set first, as the bottom placement subtracts the line's current height.
    MaxStubText::placeBottom(*title_, w / 2, h / 2 - kGap);
    addChild(title_);

    adUnitId_ = MaxStubText::centredLine("adUnitId", kTextSize, kTextColor);
    adUnitId_->setText("AdUnitId: " + adUnitId);
    MaxStubText::placeTop(*adUnitId_, w / 2, h / 2 + kGap);
    addChild(adUnitId_);
}

void MaxStubAdView::dispose() {
    graphics.clear();
    removeChildren();
    title_.reset();
    adUnitId_.reset();
}
