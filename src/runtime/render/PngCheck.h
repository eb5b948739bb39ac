#pragma once

#include <string>

namespace rt {

// A check of a PNG file that does not decode it: the signature, an IHDR chunk first with a
// size of 1 to MAX_SIDE pixels a side, every chunk whole with a matching CRC, and IEND last.
// It finds a missing, unreadable, cut short or damaged picture at a small cost per file.
class PngCheck {
  public:
    // The largest side the asset generator draws.
    static constexpr unsigned MAX_SIDE = 4096;

    // Empty when the file passes; else what is wrong with it ("missing", "cut short", ...).
    static std::string problem(const std::string& path);
    // The same for the bytes of a file.
    static std::string problemOfBytes(const std::string& bytes);
};

}  // namespace rt
