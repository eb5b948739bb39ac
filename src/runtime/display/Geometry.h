/*
 * Supplies the value types for placing, measuring and colouring display content. Points and
 * rectangles pass through a Matrix, whose then() chains one space into the next and whose
 * inverted() leads back. Rectangles gather into bounds by union, starting from a special "none"
 * value that survives both union and transformation. Colour transforms nest in a similar way
 * through concat().
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
};

// A negative width or height means "no rectangle", while a zero size is still a place. isEmpty()
// covers both cases, isNone() just the first.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        // Left and top edges are inside, right and bottom edges outside, so a point on the border
        // between two adjacent boxes belongs to one of them.
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // Union; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        // Skips negative sizes only. A zero-size box still stretches the result: {0,0,10,10}
        // united with {20,20,0,0} gives {0,0,20,20}.
        if (o.isEmpty() && (o.width < 0 || o.height < 0)) return *this;
        if (isEmpty() && (width < 0 || height < 0)) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    // A rectangle that unites as nothing (width and height -1).
    static Rect none() { return {0, 0, -1, -1}; }
    bool isNone() const { return width < 0 || height < 0; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    // this applied first, then m.
    Matrix then(const Matrix& m) const {
        // Order matters: scale(2, 2).then(translate(10, 0)) takes x = 3 to 16, the reverse order
        // takes it to 26.
        return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A flattened matrix, such as one with a zero scale, has no inverse; the all-zero result
        // sends every point to (0, 0) instead of dividing by zero.
        if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect applyRect(const Rect& r) const {
        // Without this, the corners of "none" would be sorted into a real 1 by 1 box.
        if (r.isNone()) return r;
        // All four corners are needed because rotation can make any of them the extreme. A quarter
        // turn (a=0, b=1, c=-1, d=0) takes {0,0,10,20} to {-20,0,20,10}.
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

// Colour transform: channel' = channel * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Setting a colour replaces the multipliers by 0 and the offsets by the colour (alpha kept).
    void setColor(unsigned rgb) {
        redMultiplier = greenMultiplier = blueMultiplier = 0;
        redOffset = (rgb >> 16) & 0xFF;
        greenOffset = (rgb >> 8) & 0xFF;
        blueOffset = rgb & 0xFF;
    }
    // The inner transform acts first, so its offsets are scaled by the outer multipliers. Outer
    // 0.5 and +10 over inner 1 and +100 gives 0.5 and +60: channel 40 becomes 80 either way.
    ColorTransform concat(const ColorTransform& inner) const {
        ColorTransform r;
        r.redMultiplier = redMultiplier * inner.redMultiplier;
        r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
        r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
        r.redOffset = redOffset + redMultiplier * inner.redOffset;
        r.greenOffset = greenOffset + greenMultiplier * inner.greenOffset;
        r.blueOffset = blueOffset + blueMultiplier * inner.blueOffset;
        r.alphaOffset = alphaOffset + alphaMultiplier * inner.alphaOffset;
        return r;
    }
    // Looks at red, green and blue only; a transform that just changes alpha still counts as
    // identity here.
    bool isIdentityColor() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0;
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
