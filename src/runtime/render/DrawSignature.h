#pragma once

#include <cstdint>

#include "runtime/display/Geometry.h"

namespace rt {

class Stage;

// A fingerprint of everything the renderer reads to draw the stage's view into a picture of a
// given size: what is shown, where, in which colours, with which pixels, text and shapes. Two
// equal signatures draw the same picture, so a window redraws only when the signature changes.
// Reading it walks the shown part of the tree without drawing anything; what lands wholly
// outside the picture counts for nothing, so a clip turning off the stage leaves it alone.
class DrawSignature {
  public:
    static std::uint64_t of(Stage& stage, const Rect& view, int pixelWidth, int pixelHeight);
};

}  // namespace rt
