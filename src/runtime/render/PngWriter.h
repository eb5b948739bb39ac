#pragma once

#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Writes a cairo image surface (ARGB32 or RGB24) as a PNG file with fast compression: screenshots
// are written far more often than they are kept, and zlib's quickest level on unfiltered rows
// is four times faster than the default and about as small for the game's flat-coloured art.
// The pixels read back as cairo's own writer gives them (straight alpha, or none for RGB24).
class PngWriter {
  public:
    static bool write(cairo_surface_t* surface, const std::string& path);
    // The same PNG as bytes in memory; none when the surface cannot be written.
    static std::optional<std::string> bytes(cairo_surface_t* surface);
};

}  // namespace rt
