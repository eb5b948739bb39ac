#pragma once

#include <cstdint>

#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Cairo paths and paint of a drawing's items: the one place that turns Graphics into pixels.
class ShapePaint {
  public:
    // Sets the context's matrix; false for a matrix that squashes everything to nothing.
    static bool setMatrix(cairo_t* cr, const Matrix& m);
    // Adds an item's outline to the context's path.
    static void addPath(cairo_t* cr, const Graphics::Item& it);
    // Every item in order, each filled then outlined, under the matrix m; with `skip`, the items
    // it marks (one flag an item) are left out.
    static void draw(cairo_t* cr, const Graphics& g, const Matrix& m, const ColorTransform& ct,
                     const std::uint8_t* skip = nullptr);
    // Items that draws have left out so far (the tests' proof that the fast way is taken).
    static std::uint64_t itemsLeftOut();
    // One painting step of an item, its fill or its outline, under the context's matrix.
    static void paintStep(cairo_t* cr, const Graphics::Item& it, bool outline,
                          const ColorTransform& ct);
    // The step's coverage in the context's target: as paintStep, in opaque white.
    static void coverStep(cairo_t* cr, const Graphics::Item& it, bool outline);
    // Device pixels [x0, x1) x [y0, y1) the step may touch under the context's matrix, which is
    // m; false when it has no area.
    static bool stepExtents(cairo_t* cr, const Graphics::Item& it, bool outline, const Matrix& m,
                            double box[4]);
    // The alpha the step paints with (1: it hides what lies under its full coverage).
    static double stepAlpha(const Graphics::Item& it, bool outline, const ColorTransform& ct);
    // Tells cairo that pixels of the target were written past it. Cairo keeps beliefs about
    // its target: after a fill it took for a clear (opaque black on a target without alpha),
    // it takes the target for clear and paints over it as a copy, transparent parts and all,
    // until it draws there itself. Told, it paints over what is really there.
    static void wroteDirectly(cairo_surface_t* target);
    // A fill of a rectangle whose edges fall on whole device pixels: a plain fill of pixels.
    static bool isPixelRect(const Graphics::Item& it, const Matrix& m);
};

}  // namespace rt
