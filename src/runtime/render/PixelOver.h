#pragma once

#include <cstdint>

namespace rt {

// Premultiplied pixels put OVER others, to the bit as pixman composites them (each byte:
// source plus the destination scaled by the source's missing alpha, rounded as pixman rounds),
// eight pixels at a time where the processor has AVX2. Pixman's own loops take four.
class PixelOver {
  public:
    // True when the wide loops run here; without them callers leave the work to pixman.
    static bool available();
    // dst[i] = src[i] OVER dst[i] for n pixels.
    static void row(const std::uint32_t* src, std::uint32_t* dst, int n);
    // dst[i] = colour OVER dst[i] for n pixels.
    static void solid(std::uint32_t colour, std::uint32_t* dst, int n);
};

}  // namespace rt
