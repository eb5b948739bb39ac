#include "runtime/render/DeviceBox.h"

#include <algorithm>
#include <cmath>

namespace rt {

bool deviceBox(const DisplayObject& o, const Graphics* g, const Matrix& m, int box[4]) {
    Rect local;
    double margin = 2;
    if (g) {
        if (g->empty()) return false;
        local = g->bounds();
        const double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        for (const auto& it : g->items())
            if (it.line.on)  // a miter reaches five widths beyond its corner
                margin = std::max(margin, 2 + 5 * std::max(it.line.thickness * scale, 1.0));
    } else {
        local = o.contentBounds();
    }
    if (local.isNone()) return false;
    const Rect d = m.applyRect(local);
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.width) ||
        !std::isfinite(d.height) || std::abs(d.x) > 1e7 || std::abs(d.y) > 1e7 || d.width > 1e7 ||
        d.height > 1e7)
        return false;
    box[0] = int(std::floor(d.x - margin));
    box[1] = int(std::floor(d.y - margin));
    box[2] = int(std::ceil(d.right() + margin));
    box[3] = int(std::ceil(d.bottom() + margin));
    return true;
}

}  // namespace rt
