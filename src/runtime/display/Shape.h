#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/Graphics.h"

namespace rt {

// Vector art with no children.
class Shape : public DisplayObject {
  public:
    Graphics graphics;
    Rect contentBounds() const override { return graphics.bounds(); }
    bool hitContent(Point p) const override { return graphics.hit(p); }
};

// A container with vector art of its own under its children.
class Sprite : public Container {
  public:
    Graphics graphics;
    bool buttonMode = false;
    Rect contentBounds() const override { return graphics.bounds(); }
    bool hitContent(Point p) const override { return graphics.hit(p); }
};

}  // namespace rt
