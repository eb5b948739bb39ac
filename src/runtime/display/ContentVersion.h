#pragma once

#include <cstdint>

namespace rt {

// A number never handed out before. Content that renderers cache (a shape's drawing, a
// picture's pixels, a text's layout) takes a new one at its making and on every change, so an
// object and its version never name two different contents, even where an object takes the
// place (and the address) of one that is gone, or a drawing is copied from another.
std::uint64_t newContentVersion();

}  // namespace rt
