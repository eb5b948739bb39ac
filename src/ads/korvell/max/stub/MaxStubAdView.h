#pragma once

#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

// The rectangle ad's placeholder: a half-transparent black box of the scaled size with its
// title and size above the middle and its unit id below.
class MaxStubAdView : public rt::Sprite {
  public:
    MaxStubAdView(const std::string& title, const std::string& adUnitId, double width,
                  double height, double scale);

    double adScale() const { return scale_; }
    int adWidth() const { return static_cast<int>(width_ * scale_); }
    int adHeight() const { return static_cast<int>(height_ * scale_); }

    // Clears the drawing and drops the text lines.
    void dispose();

    const rt::TextField* titleLine() const { return title_.get(); }
    const rt::TextField* adUnitIdLine() const { return adUnitId_.get(); }

  private:
    double width_, height_, scale_;
    std::shared_ptr<rt::TextField> title_;
    std::shared_ptr<rt::TextField> adUnitId_;
};
