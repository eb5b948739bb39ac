#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/TextField.h"

// The text lines of the stub's placeholder ads: one line each, centred on its x and keeping
// that centre when its text changes, taking no touches.
namespace MaxStubText {

// The face the placeholders ask for; the renderer maps every face to the one Japanese font.
std::string fontName();
std::shared_ptr<rt::TextField> centredLine(const std::string& name, double size,
                                           std::uint32_t color);
// Puts a line's centre at cx and its top (or, with `bottom`, its bottom) at y.
void placeTop(rt::TextField& line, double cx, double top);
void placeBottom(rt::TextField& line, double cx, double bottom);

}  // namespace MaxStubText
