#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/ContentVersion.h"
#include "runtime/display/Geometry.h"

namespace rt {

// Vector drawing commands of a Shape or Sprite.
class Graphics {
  public:
    enum class Kind { Rect, RoundRect, Ellipse, Polygon };
    struct Fill {
        bool on = false;
        std::uint32_t color = 0;
        double alpha = 1;
    };
    struct Line {
        bool on = false;
        double thickness = 1;
        std::uint32_t color = 0;
        double alpha = 1;
    };
    struct Item {
        Kind kind;
        double x, y, w, h;  // Rect, RoundRect, Ellipse: the box
        double ellipseW = 0, ellipseH = 0;
        std::vector<Point> points;  // Polygon
        Fill fill;
        Line line;
    };

    Graphics() = default;
    // A copy is a drawing of its own: a new version, nothing the renderer cached.
    Graphics(const Graphics& o);
    Graphics& operator=(const Graphics& o);

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    void lineStyleNone();
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW,
                       double ellipseH = -1);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);
    // A closed polygon (moveTo/lineTo paths are closed when the fill ends).
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    Rect bounds() const;
    // What one item covers, its outline's width included.
    static Rect itemBounds(const Item& it);
    bool hit(Point p) const;
    // New on every change (see newContentVersion), so renderers can cache.
    std::uint64_t version() const { return version_; }
    // What the renderer keeps of this drawing between frames (its own type); dropped with the
    // drawing and on a copy.
    std::shared_ptr<void>& renderCache() const { return renderCache_; }

  private:
    void closePath();
    std::vector<Item> items_;
    Fill fill_;
    Line line_;
    std::vector<Point> path_;
    std::uint64_t version_ = newContentVersion();
    mutable std::shared_ptr<void> renderCache_;
};

}  // namespace rt
