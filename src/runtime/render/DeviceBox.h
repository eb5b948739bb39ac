#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// The device pixels [box[0], box[2]) x [box[1], box[3]) that an object's own drawing may touch
// under m (its drawing `g` for a shape or sprite, else its content box), with a margin for
// anti-aliasing, filtering, whole-pixel snapping and outline joins; false when it is not known.
bool deviceBox(const DisplayObject& o, const Graphics* g, const Matrix& m, int box[4]);
// The same for one item of a drawing.
bool itemDeviceBox(const Graphics::Item& it, const Matrix& m, int box[4]);

}  // namespace rt
