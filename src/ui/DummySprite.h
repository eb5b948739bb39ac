#pragma once

#include "runtime/display/Shape.h"

// An invisible rectangle that serves as another object's hit area: hidden, it still takes
// the presses for its user.
class DummySprite : public rt::Sprite {
  public:
    // Becomes the user's child at childIndex and its hit area, drawn as a white rectangle.
    void _start(rt::Container* user, double x = -100, double y = -100, double width = 840,
                double height = 1160, int childIndex = 0);
    // Leaves the parent, clears the drawing and stops being the parent's hit area.
    void _remove();
};
