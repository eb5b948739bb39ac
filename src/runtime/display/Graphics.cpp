/*
 * Records drawing calls as a list of items, then answers bounds and hit questions from that list.
 * Each item copies the fill and line in force when it is added, so later style changes leave it
 * alone. Path points collect separately and become a polygon item only when closePath() runs,
 * through moveTo, beginFill or endFill; until then bounds() and hit() do not see them. Each added
 * item takes a new content version.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/ContentVersion.h"

namespace rt {

// The version and render cache are left out on purpose: their member initializers give the copy a
// fresh version and an empty cache.
Graphics::Graphics(const Graphics& o)
    : items_(o.items_), fill_(o.fill_), line_(o.line_), path_(o.path_) {}

Graphics& Graphics::operator=(const Graphics& o) {
    // Assigning a drawing to itself changes nothing, so its version and cache stay valid.
    if (this == &o) return *this;
    items_ = o.items_;
    fill_ = o.fill_;
    line_ = o.line_;
    path_ = o.path_;
    version_ = newContentVersion();
    renderCache_.reset();
    return *this;
}

void Graphics::clear() {
    items_.clear();
    path_.clear();
    fill_ = {};
    line_ = {};
    version_ = newContentVersion();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    // Must come before the new fill is stored, so that the pending path is closed with the old
    // one.
    closePath();
    fill_ = {true, color & 0xFFFFFF, alpha};
}

void Graphics::endFill() {
    closePath();
    fill_ = {};
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    line_ = {true, thickness, color & 0xFFFFFF, alpha};
}

void Graphics::lineStyleNone() {
    line_ = {};
}

void Graphics::drawRect(double x, double y, double w, double h) {
    items_.push_back({Kind::Rect, x, y, w, h, 0, 0, {}, fill_, line_});
    version_ = newContentVersion();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative height, the default, means corners as high as they are wide.
    if (eh < 0) eh = ew;
    items_.push_back({Kind::RoundRect, x, y, w, h, ew, eh, {}, fill_, line_});
    version_ = newContentVersion();
}

void Graphics::drawCircle(double cx, double cy, double r) {
    drawEllipse(cx - r, cy - r, 2 * r, 2 * r);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    items_.push_back({Kind::Ellipse, x, y, w, h, 0, 0, {}, fill_, line_});
    version_ = newContentVersion();
}

void Graphics::moveTo(double x, double y) {
    // Each subpath ends up as a polygon of its own, so an inner path does not cut a hole in an
    // outer one.
    closePath();
    path_.push_back({x, y});
}

void Graphics::lineTo(double x, double y) {
    // A path begun without moveTo starts at the origin.
    if (path_.empty()) path_.push_back({0, 0});
    path_.push_back({x, y});
}

void Graphics::closePath() {
    // A lone point draws nothing and is dropped. The edge from the last point back to the first is
    // implied, not stored.
    if (path_.size() >= 2) {
        Item it{Kind::Polygon, 0, 0, 0, 0, 0, 0, path_, fill_, line_};
        items_.push_back(std::move(it));
        version_ = newContentVersion();
    }
    path_.clear();
}

Rect Graphics::itemBounds(const Item& it) {
    Rect b;
    if (it.kind == Kind::Polygon) {
        if (it.points.empty()) return Rect::none();
        double l = it.points[0].x, t = it.points[0].y, rr = l, bb = t;
        for (auto& p : it.points) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            rr = std::max(rr, p.x);
            bb = std::max(bb, p.y);
        }
        b = {l, t, rr - l, bb - t};
    } else {
        b = {it.x, it.y, it.w, it.h};
    }
    if (it.line.on) {
        // The outline straddles the edge, half on each side: thickness 4 around {0,0,10,10} covers
        // {-2,-2,14,14}.
        double h = it.line.thickness / 2;
        b = {b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
    }
    return b;
}

Rect Graphics::bounds() const {
    Rect r = Rect::none();
    for (auto& it : items_) {
        if (it.kind == Kind::Polygon && it.points.empty()) continue;
        const Rect b = itemBounds(it);
        r = r.isNone() ? b : r.united(b);
    }
    return r;
}

namespace {
bool inEllipse(double px, double py, double x, double y, double w, double h) {
    if (w <= 0 || h <= 0) return false;
    double rx = w / 2, ry = h / 2;
    double dx = (px - (x + rx)) / rx, dy = (py - (y + ry)) / ry;
    return dx * dx + dy * dy <= 1;
}

// Even-odd test: counts the edges crossed by a ray going right from the point. For (5,5) in a 10
// by 10 square at the origin, only the right edge is crossed, so it is inside. The first condition
// also rules out horizontal edges, which keeps the division from hitting zero.
bool inPolygon(const std::vector<Point>& pts, Point p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if (((pts[i].y > p.y) != (pts[j].y > p.y)) &&
            (p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
            in = !in;
    }
    return in;
}
}  // namespace

bool Graphics::hit(Point p) const {
    for (auto& it : items_) {
        // An outline alone makes the whole interior hittable; the outline's extra width is not
        // counted.
        if (!it.fill.on && !it.line.on) continue;
        switch (it.kind) {
            case Kind::Rect:
                if (Rect{it.x, it.y, it.w, it.h}.contains(p.x, p.y)) return true;
                break;
            case Kind::RoundRect: {
                if (!Rect{it.x, it.y, it.w, it.h}.contains(p.x, p.y)) break;
                // Capping the radii at half the box keeps the lower clamp limit from passing the
                // upper one.
                double rx = std::min(it.ellipseW / 2, it.w / 2),
                       ry = std::min(it.ellipseH / 2, it.h / 2);
                // Finds the nearest corner centre; along the straight parts an offset is 0. In a
                // 100 by 40 box with radii 10, (2,2) measures 0.64 + 0.64 = 1.28 and misses, while
                // (4,4) gives 0.72 and hits.
                double cx = std::clamp(p.x, it.x + rx, it.x + it.w - rx);
                double cy = std::clamp(p.y, it.y + ry, it.y + it.h - ry);
                // Without a radius the corners are square and the box test above has already
                // decided; this also avoids dividing by zero.
                if (rx <= 0 || ry <= 0) return true;
                double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
                if (dx * dx + dy * dy <= 1) return true;
                break;
            }
            case Kind::Ellipse:
                if (inEllipse(p.x, p.y, it.x, it.y, it.w, it.h)) return true;
                break;
            case Kind::Polygon:
                if (inPolygon(it.points, p)) return true;
                break;
        }
    }
    return false;
}

}  // namespace rt
