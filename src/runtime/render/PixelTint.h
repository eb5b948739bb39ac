#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/Geometry.h"

namespace rt {

// Colour transforms applied to pictures (cairo has no per-channel multiply): bitmaps get a
// tinted copy kept in a small cache, text pictures are tinted where they lie.
class PixelTint {
  public:
    // True when the transform leaves every pixel as it is.
    static bool isIdentity(const ColorTransform& ct);
    // The bitmap's pixels under `ct`: the bitmap's own surface when `ct` changes nothing,
    // else a cached tinted copy (valid until the next call that evicts it).
    static cairo_surface_t* tinted(const BitmapDataPtr& data, const ColorTransform& ct);
    // Tints a premultiplied ARGB32 surface in place.
    static void tintInPlace(cairo_surface_t* surface, const ColorTransform& ct);
    // Tints `src` (ARGB32 or RGB24) into `dst` (ARGB32 of the same size).
    static void tint(cairo_surface_t* src, cairo_surface_t* dst, const ColorTransform& ct);
};

}  // namespace rt
