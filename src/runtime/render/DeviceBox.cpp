/*
 * Turns the bounds of an object or of one drawing item into whole device pixels under a matrix,
 * widened by a margin. An object with a drawing takes the widest margin any of its items needs,
 * since one box must cover them all.
 */
#include "runtime/render/DeviceBox.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The margin an item's outline needs beyond its box: a miter reaches five widths beyond its
// corner.
double lineMargin(const Graphics::Item& it, const Matrix& m) {
    if (!it.line.on) return 0;
    const double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // Lines thinner than a device pixel count as one: thickness 2 at scale 3 gives 2 + 5 · 6 = 32,
    // a hairline gives 7.
    return 2 + 5 * std::max(it.line.thickness * scale, 1.0);
}

bool pixelsOf(const Rect& local, double margin, const Matrix& m, int box[4]) {
    if (local.isNone()) return false;
    const Rect d = m.applyRect(local);
    // Checked before the casts below, as a double outside int's range has no defined conversion;
    // box stays unwritten.
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.width) ||
        !std::isfinite(d.height) || std::abs(d.x) > 1e7 || std::abs(d.y) > 1e7 || d.width > 1e7 ||
        d.height > 1e7)
        return false;
    // Rounded outwards: x from 10.3 to 20.3 with margin 2 becomes 8 to 23.
    box[0] = int(std::floor(d.x - margin));
    box[1] = int(std::floor(d.y - margin));
    box[2] = int(std::ceil(d.right() + margin));
    box[3] = int(std::ceil(d.bottom() + margin));
    return true;
}

}  // namespace

bool deviceBox(const DisplayObject& o, const Graphics* g, const Matrix& m, int box[4]) {
    if (!g) return pixelsOf(o.contentBounds(), 2, m, box);
    if (g->empty()) return false;
    double margin = 2;
    for (const auto& it : g->items()) margin = std::max(margin, lineMargin(it, m));
    return pixelsOf(g->bounds(), margin, m, box);
}

bool itemDeviceBox(const Graphics::Item& it, const Matrix& m, int box[4]) {
    if (it.kind == Graphics::Kind::Polygon && it.points.empty()) return false;
    return pixelsOf(Graphics::itemBounds(it), std::max(2.0, lineMargin(it, m)), m, box);
}

}  // namespace rt
