#pragma once

#include <cstdint>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"

namespace rt {

// What a window shows: the stage's visible area scaled onto the whole picture, drawn by the
// shared renderer. Both backends draw through here, so a headless screenshot is the window.
class StageImage {
  public:
    static void draw(Stage& stage, BitmapData& target);
    static BitmapDataPtr render(Stage& stage, int pixelWidth, int pixelHeight);
    // Equal values draw the same picture of this size.
    static std::uint64_t signature(Stage& stage, int pixelWidth, int pixelHeight);
};

}  // namespace rt
