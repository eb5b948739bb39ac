#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Shows a BitmapData at its pixel size, origin at the top left.
class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false)
        : bitmapData(std::move(data)), smoothing(smoothing) {}
    BitmapDataPtr bitmapData;
    bool smoothing;
    Rect contentBounds() const override { return bitmapData ? bitmapData->rect() : Rect::none(); }
    bool hitContent(Point p) const override {
        return bitmapData && bitmapData->rect().contains(p.x, p.y);
    }
};

}  // namespace rt
