/*
 * Builds cairo paths from the items of a Graphics and fills and strokes them in colours changed by
 * a ColorTransform. A whole drawing goes through draw, which sets the matrix itself; the step
 * functions handle one fill or outline at a time and expect setMatrix to have been called on the
 * context, since paths are in the shape's own units and hairline widths depend on it. ShapeMemo
 * uses these steps to find out which pixels a shape covers, so both routes share the same path,
 * width and alpha helpers and must keep agreeing.
 */
#include "runtime/render/ShapePaint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

constexpr double KAPPA = 0.5522847498;  // Bezier handle length of a quarter ellipse

// The result is on the 0 to 255 scale and may leave it; setColor clamps. For 0x804020 with shift
// 8, multiplier 0.5 and offset 10: 64 * 0.5 + 10 = 42.
double channel(std::uint32_t rgb, int shift, double multiplier, double offset) {
    return ((rgb >> shift) & 0xFF) * multiplier + offset;
}

// Alpha runs from 0 to 1 but its offset from -255 to 255, hence the division: alpha 0.5,
// multiplier 1 and offset -51 give 0.3.
double paintAlpha(double alpha, const ColorTransform& ct) {
    return std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255, 0.0, 1.0);
}

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& ct) {
    double r = channel(rgb, 16, ct.redMultiplier, ct.redOffset);
    double g = channel(rgb, 8, ct.greenMultiplier, ct.greenOffset);
    double b = channel(rgb, 0, ct.blueMultiplier, ct.blueOffset);
    auto unit = [](double v) { return std::clamp(v / 255, 0.0, 1.0); };
    cairo_set_source_rgba(cr, unit(r), unit(g), unit(b), paintAlpha(alpha, ct));
}

void ellipsePath(cairo_t* cr, double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double kx = rx * KAPPA, ky = ry * KAPPA;
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    cairo_close_path(cr);
}

// Corners are quarter ellipses ellipseW wide and ellipseH high.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
    // A radius stops at half the side, so opposite corners meet but never overlap: w 10 with ew 30
    // gives 5, not 15.
    double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    double kx = rx * KAPPA, ky = ry * KAPPA, r = x + w, b = y + h;
    cairo_move_to(cr, x + rx, y);
    cairo_line_to(cr, r - rx, y);
    cairo_curve_to(cr, r - rx + kx, y, r, y + ry - ky, r, y + ry);
    cairo_line_to(cr, r, b - ry);
    cairo_curve_to(cr, r, b - ry + ky, r - rx + kx, b, r - rx, b);
    cairo_line_to(cr, x + rx, b);
    cairo_curve_to(cr, x + rx - kx, b, x, b - ry + ky, x, b - ry);
    cairo_line_to(cr, x, y + ry);
    cairo_curve_to(cr, x, y + ry - ky, x + rx - kx, y, x + rx, y);
    cairo_close_path(cr);
}

void itemPath(cairo_t* cr, const Graphics::Item& it) {
    switch (it.kind) {
        case Graphics::Kind::Rect:
            cairo_rectangle(cr, it.x, it.y, it.w, it.h);
            break;
        // A negative ellipseH stands for "same as ellipseW".
        case Graphics::Kind::RoundRect:
            roundRectPath(cr, it.x, it.y, it.w, it.h, it.ellipseW,
                          it.ellipseH < 0 ? it.ellipseW : it.ellipseH);
            break;
        case Graphics::Kind::Ellipse:
            ellipsePath(cr, it.x, it.y, it.w, it.h);
            break;
        case Graphics::Kind::Polygon:
            if (it.points.empty()) break;
            cairo_move_to(cr, it.points[0].x, it.points[0].y);
            for (size_t i = 1; i < it.points.size(); ++i)
                cairo_line_to(cr, it.points[i].x, it.points[i].y);
            // Closing adds the edge back to the first point, so an outline has no gap there.
            cairo_close_path(cr);
            break;
    }
}

// A hairline (thickness 0) stays one device pixel wide.
double lineWidth(cairo_t* cr, const Graphics::Item& it) {
    double w = it.line.thickness;
    if (w <= 0) {
        // One device pixel measured in the shape's units: at a uniform scale of 2 this gives 0.5,
        // which the matrix turns back into 1.
        double dx = 1, dy = 0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        w = std::hypot(dx, dy);
    }
    return w;
}

std::uint64_t g_itemsLeftOut = 0;

bool onWholePixel(double v) {
    return std::abs(v - std::round(v)) < 1e-9;
}

}  // namespace

bool ShapePaint::setMatrix(cairo_t* cr, const Matrix& m) {
    // A matrix that flattens everything, such as a scale of 0, has no inverse and would put the
    // cairo context into an error state. The context keeps its former matrix then.
    if (std::abs(m.a * m.d - m.b * m.c) < 1e-12) return false;
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
    return true;
}

void ShapePaint::addPath(cairo_t* cr, const Graphics::Item& it) {
    itemPath(cr, it);
}

void ShapePaint::draw(cairo_t* cr, const Graphics& g, const Matrix& m, const ColorTransform& ct,
                      const std::uint8_t* skip) {
    if (g.empty() || !setMatrix(cr, m)) return;
    for (std::size_t i = 0; i < g.items().size(); ++i) {
        // `skip` runs parallel to items(), one byte for each item.
        if (skip && skip[i]) {
            ++g_itemsLeftOut;
            continue;
        }
        const auto& it = g.items()[i];
        // A step in a colour of alpha 0 changes no pixel (a hit area): not drawn at all.
        const bool fill = it.fill.on && paintAlpha(it.fill.alpha, ct) > 0;
        const bool line = it.line.on && paintAlpha(it.line.alpha, ct) > 0;
        if (!fill && !line) continue;
        itemPath(cr, it);
        // The fill comes first so that the outline's inner half lies over it. Both use one path,
        // hence the preserving calls.
        if (fill) {
            setColor(cr, it.fill.color, it.fill.alpha, ct);
            cairo_fill_preserve(cr);
        }
        if (line) {
            cairo_set_line_width(cr, lineWidth(cr, it));
            setColor(cr, it.line.color, it.line.alpha, ct);
            cairo_stroke_preserve(cr);
        }
        // Without this the next item's path would be added to this one and painted with it.
        cairo_new_path(cr);
    }
}

std::uint64_t ShapePaint::itemsLeftOut() {
    return g_itemsLeftOut;
}

void ShapePaint::paintStep(cairo_t* cr, const Graphics::Item& it, bool outline,
                           const ColorTransform& ct) {
    itemPath(cr, it);
    if (outline) {
        cairo_set_line_width(cr, lineWidth(cr, it));
        setColor(cr, it.line.color, it.line.alpha, ct);
        cairo_stroke(cr);
    } else {
        setColor(cr, it.fill.color, it.fill.alpha, ct);
        cairo_fill(cr);
    }
}

// Opaque white leaves pure coverage in an alpha-only surface: 255 where the step covers a pixel
// fully, less at its edges. The step's own alpha is left out; ShapeMemo::learn asks stepAlpha for
// that.
void ShapePaint::coverStep(cairo_t* cr, const Graphics::Item& it, bool outline) {
    itemPath(cr, it);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (outline) {
        cairo_set_line_width(cr, lineWidth(cr, it));
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

bool ShapePaint::stepExtents(cairo_t* cr, const Graphics::Item& it, bool outline, const Matrix& m,
                             double box[4]) {
    itemPath(cr, it);
    double x1, y1, x2, y2;
    if (outline) {
        cairo_set_line_width(cr, lineWidth(cr, it));
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    } else {
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    }
    cairo_new_path(cr);
    // Nothing to paint: `box` is left unwritten, so callers must check the result.
    if (x2 <= x1 || y2 <= y1) return false;
    box[0] = box[1] = 1e300;
    box[2] = box[3] = -1e300;
    // Extents come in the shape's units. All four corners are mapped because a rotation can make
    // any of them the outermost; `m` must be the matrix set on `cr`.
    for (Point c : {Point{x1, y1}, Point{x2, y1}, Point{x1, y2}, Point{x2, y2}}) {
        const Point d = m.apply(c);
        box[0] = std::min(box[0], d.x);
        box[1] = std::min(box[1], d.y);
        box[2] = std::max(box[2], d.x);
        box[3] = std::max(box[3], d.y);
    }
    return true;
}

double ShapePaint::stepAlpha(const Graphics::Item& it, bool outline, const ColorTransform& ct) {
    return paintAlpha(outline ? it.line.alpha : it.fill.alpha, ct);
}

void ShapePaint::wroteDirectly(cairo_surface_t* target) {
    // Cairo must be told of pixels changed behind its back, or it may go on using what it held
    // before.
    cairo_surface_mark_dirty(target);
}

bool ShapePaint::isPixelRect(const Graphics::Item& it, const Matrix& m) {
    // Any rotation or skew rules it out. With scale 2 and no shift, x 0.5 and w 10 land on 1 and
    // 21, both whole; at scale 1 they do not.
    if (it.kind != Graphics::Kind::Rect || m.b != 0 || m.c != 0) return false;
    return onWholePixel(m.a * it.x + m.tx) && onWholePixel(m.d * it.y + m.ty) &&
           onWholePixel(m.a * (it.x + it.w) + m.tx) && onWholePixel(m.d * (it.y + it.h) + m.ty);
}

}  // namespace rt
