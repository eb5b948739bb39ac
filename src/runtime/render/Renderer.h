#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace rt {

class Stage;

// Draws a display tree with cairo (shapes, bitmaps, Pango text). Shared by both backends
// and by BitmapData::draw, so a headless screenshot is what the window shows.
class Renderer {
  public:
    // Draws `root` and its subtree; `toTarget` maps root's local space to the target's pixels.
    // The root's own transform, colour, visibility and mask role do not apply (as when a
    // display object is drawn into a picture). `smoothing` smooths every bitmap, not only
    // those that ask for it.
    static void render(DisplayObject& root, cairo_t* cr, const Matrix& toTarget,
                       bool smoothing = false);
    // Draws the stage's visible area `view` (stage units) onto the whole target, after filling
    // it with the stage colour (unless the stage's opaque shapes cover every pixel).
    static void renderStage(Stage& stage, BitmapData& target, const Rect& view);
    // Plain drawing: every step drawn anew and whole, nothing remembered from earlier frames
    // and nothing left to what is drawn over it. Slower; the pictures to hold the fast way to.
    static void setPlain(bool plain);
    static bool plain();
};

}  // namespace rt
