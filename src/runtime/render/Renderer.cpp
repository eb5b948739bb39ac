#include "runtime/render/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/DeviceBox.h"
#include "runtime/render/PixelOver.h"
#include "runtime/render/PixelTint.h"
#include "runtime/render/ShapeMemo.h"
#include "runtime/render/ShapePaint.h"
#include "runtime/render/TextLayout.h"

namespace rt {

namespace {

bool g_plain = false;

struct Pass {
    cairo_t* cr;
    bool smoothing;
    // Maps stage (global) coordinates to the target, for masks placed anywhere in the tree.
    Matrix globalToTarget;
    // The target's pixels, for plain copies that skip cairo's per-call set-up; null when the
    // target is no unclipped image or a mask clips.
    pixman_image_t* direct = nullptr;
    int directW = 0, directH = 0;
    int clipDepth = 0;
};

// A picture with alpha over the target at whole pixels, row by row through our own loops.
void overRows(Pass& p, cairo_surface_t* s, int x, int y, int w, int h) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
    const int srcStride = cairo_image_surface_get_stride(s) / 4;
    std::uint32_t* dst = pixman_image_get_data(p.direct);
    const int dstStride = pixman_image_get_stride(p.direct) / 4;
    const int x0 = std::max(x, 0), x1 = std::min(x + w, p.directW);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, p.directH);
    for (int row = y0; row < y1; ++row)
        PixelOver::row(src + std::size_t(row - y) * srcStride + (x0 - x),
                       dst + std::size_t(row) * dstStride + x0, x1 - x0);
}

// Composites a picture at whole device pixels straight into the target.
bool blit(Pass& p, cairo_surface_t* s, int x, int y, double alpha) {
    if (!p.direct || p.clipDepth > 0) return false;
    pixman_format_code_t f =
        cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Plain drawing leaves it to pixman: the reference our loops are held to.
    if (f == PIXMAN_a8r8g8b8 && alpha >= 1 && !g_plain && PixelOver::available()) {
        overRows(p, s, x, y, w, h);
        ShapePaint::wroteDirectly(cairo_get_target(p.cr));
        return true;
    }
    pixman_image_t* src = pixman_image_create_bits(
        f, w, h, reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)),
        cairo_image_surface_get_stride(s));
    pixman_image_t* mask = nullptr;
    if (alpha < 1) {
        pixman_color_t c{0, 0, 0, static_cast<uint16_t>(alpha * 0xFFFF)};
        mask = pixman_image_create_solid_fill(&c);
    }
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, p.direct, 0, 0, 0, 0, x, y, w, h);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(src);
    ShapePaint::wroteDirectly(cairo_get_target(p.cr));
    return true;
}

bool setMatrix(cairo_t* cr, const Matrix& m) {
    return ShapePaint::setMatrix(cr, m);
}

// The object's own colour with its alpha folded into the alpha multiplier.
ColorTransform ownColor(const DisplayObject& o) {
    ColorTransform t = o.colorTransform();
    t.alphaMultiplier *= o.alpha();
    return t;
}

ShapeMemo::Target memoTarget(const Pass& p) {
    return {p.cr,
            cairo_get_target(p.cr),
            pixman_image_get_data(p.direct),
            pixman_image_get_stride(p.direct) / 4,
            p.directW,
            p.directH};
}

// Shapes that stand still are drawn from what their last draw did, where the target allows;
// `skip` marks the items that what is drawn after them hides.
void drawGraphics(const Graphics& g, const Matrix& m, const ColorTransform& ct, Pass& p,
                  const std::uint8_t* skip = nullptr) {
    if (!p.direct || p.clipDepth > 0 || g_plain) {
        ShapePaint::draw(p.cr, g, m, ct);
        return;
    }
    ShapeMemo::draw(g, m, ct, memoTarget(p), skip);
}

// A text field's frame is made anew for each draw: nothing to remember.
void drawFrame(const Graphics& g, const Matrix& m, const ColorTransform& ct, Pass& p) {
    ShapePaint::draw(p.cr, g, m, ct);
}

// Splits a colour transform into the part baked into pixels and the paint alpha.
double splitAlpha(const ColorTransform& ct, ColorTransform& pixels) {
    pixels = ct;
    if (ct.alphaOffset != 0) return 1;
    pixels.alphaMultiplier = 1;
    return std::clamp(ct.alphaMultiplier, 0.0, 1.0);
}

void paintSurface(cairo_t* cr, cairo_surface_t* s, cairo_filter_t filter, double alpha) {
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
}

// A bitmap drawn unrotated at 100 % lands on whole pixels, as the phone runtime snaps it: crisp,
// and a plain copy instead of a filtered one.
bool snapsToPixels(const Matrix& m) {
    return std::abs(m.a - 1) < 1e-3 && std::abs(m.d - 1) < 1e-3 && std::abs(m.b) < 1e-9 &&
           std::abs(m.c) < 1e-9;
}

void drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct, Pass& p) {
    if (!b.bitmapData || !b.bitmapData->surface()) return;
    bool snap = snapsToPixels(m);
    Matrix dm = snap ? Matrix::translate(std::round(m.tx), std::round(m.ty)) : m;
    ColorTransform pixels;
    double alpha = splitAlpha(ct, pixels);
    cairo_surface_t* s = PixelTint::tinted(b.bitmapData, pixels);
    if (snap && blit(p, s, static_cast<int>(dm.tx), static_cast<int>(dm.ty), alpha)) return;
    if (!setMatrix(p.cr, dm)) return;
    bool smooth = !snap && (b.smoothing || p.smoothing);
    paintSurface(p.cr, s, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST, alpha);
}

// Text is drawn from a picture of its box at the device scale, redrawn only when the text, the
// box, the scale or the colour changed; an unrotated field lands on whole device pixels.
void drawText(const TextField& t, const Matrix& m, const ColorTransform& ct, Pass& p) {
    Rect box = t.contentBounds();
    if (t.background || t.border) {
        Graphics frame;
        if (t.background) frame.beginFill(t.backgroundColor);
        if (t.border) frame.lineStyle(1, t.borderColor);
        frame.drawRect(box.x, box.y, box.width, box.height);
        drawFrame(frame, m, ct, p);
    }
    const TextLayout& layout = t.layout();
    if (layout.empty()) return;
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-6 || sy < 1e-6 || box.width <= 0 || box.height <= 0) return;
    ColorTransform pixels;
    double alpha = splitAlpha(ct, pixels);

    TextLayout::Picture& pic = layout.picture();
    if (!pic.valid || std::abs(pic.scaleX - sx) > 1e-4 || std::abs(pic.scaleY - sy) > 1e-4 ||
        pic.boxW != box.width || pic.boxH != box.height || !(pic.color == pixels)) {
        int w = std::clamp(static_cast<int>(std::ceil(box.width * sx)), 1, 4096);
        int h = std::clamp(static_cast<int>(std::ceil(box.height * sy)), 1, 4096);
        if (!pic.surface || cairo_image_surface_get_width(pic.surface) != w ||
            cairo_image_surface_get_height(pic.surface) != h) {
            if (pic.surface) cairo_surface_destroy(pic.surface);
            pic.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        }
        cairo_t* cr = cairo_create(pic.surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_scale(cr, sx, sy);
        cairo_move_to(cr, 2 + layout.offsetX(box.width - 4), 2);
        pango_cairo_show_layout(cr, layout.pango());
        cairo_destroy(cr);
        cairo_surface_flush(pic.surface);
        PixelTint::tintInPlace(pic.surface, pixels);
        pic.scaleX = sx;
        pic.scaleY = sy;
        pic.boxW = box.width;
        pic.boxH = box.height;
        pic.color = pixels;
        pic.valid = true;
    }

    Matrix toDevice = Matrix::scale(1 / sx, 1 / sy).then(Matrix::translate(box.x, 0)).then(m);
    bool upright = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0;
    if (upright) {
        toDevice.tx = std::round(toDevice.tx);
        toDevice.ty = std::round(toDevice.ty);
        if (blit(p, pic.surface, static_cast<int>(toDevice.tx), static_cast<int>(toDevice.ty),
                 alpha))
            return;
    }
    if (!setMatrix(p.cr, toDevice)) return;
    paintSurface(p.cr, pic.surface, upright ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR, alpha);
}

// Adds the geometry of a mask's subtree to the current path (in device space).
void maskPath(const DisplayObject& o, const Matrix& m, Pass& p) {
    if (!setMatrix(p.cr, m)) return;
    if (auto* s = dynamic_cast<const Shape*>(&o)) {
        for (const auto& it : s->graphics.items()) ShapePaint::addPath(p.cr, it);
    } else if (auto* sp = dynamic_cast<const Sprite*>(&o)) {
        for (const auto& it : sp->graphics.items()) ShapePaint::addPath(p.cr, it);
    } else {
        Rect r = o.contentBounds();
        if (!r.isNone()) cairo_rectangle(p.cr, r.x, r.y, r.width, r.height);
    }
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : c->children())
            if (child->visible()) maskPath(*child, child->matrix().then(m), p);
    }
}

// One step of a frame: an object's own drawing, or a mask's clip put on or taken off.
struct Op {
    enum Kind { Picture, Text, Drawing, ClipOn, ClipOff } kind;
    DisplayObject* object;
    const Graphics* graphics;  // a Drawing's
    Matrix m;
    ColorTransform ct;
    int clipDepth;  // masks in force while it draws
};

// What an object of a class draws. Found once for each class: the casts that find it cost
// more than listing most objects.
enum Drawn : std::uint8_t {
    DrawnPicture = 1,
    DrawnShape = 2,
    DrawnText = 4,
    DrawnChildren = 8,
    DrawnSpriteGraphics = 16
};

std::uint8_t drawnBy(DisplayObject& o) {
    struct Known {
        const std::type_info* type = nullptr;
        std::uint8_t drawn = 0;
    };
    thread_local std::vector<Known> known(64);
    const std::type_info* type = &typeid(o);
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size();
    for (std::size_t n = 0; n < known.size(); ++n, at = (at + 1) % known.size()) {
        if (known[at].type == type) return known[at].drawn;
        if (!known[at].type) break;
    }
    std::uint8_t drawn = dynamic_cast<Bitmap*>(&o)      ? DrawnPicture
                         : dynamic_cast<Shape*>(&o)     ? DrawnShape
                         : dynamic_cast<TextField*>(&o) ? DrawnText
                                                        : 0;
    if (dynamic_cast<Container*>(&o))
        drawn |= DrawnChildren | (dynamic_cast<Sprite*>(&o) ? DrawnSpriteGraphics : 0);
    if (known[at].type) {  // full: start again with this class
        known.assign(known.size() * 2, Known{});
        at = (reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size();
    }
    known[at] = {type, drawn};
    return drawn;
}

// The frame's steps in painting order, so the shapes drawn last can be known before the first.
void listSubtree(DisplayObject& o, const Matrix& m, const ColorTransform& ct, int clipDepth,
                 std::vector<Op>& ops) {
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    DisplayObject* mask = o.mask();
    if (mask) ops.push_back({Op::ClipOn, mask, nullptr, m, ct, clipDepth++});
    const std::uint8_t drawn = drawnBy(o);
    if (drawn & DrawnPicture)
        ops.push_back({Op::Picture, &o, nullptr, m, ct, clipDepth});
    else if (drawn & DrawnShape)
        ops.push_back({Op::Drawing, &o, &static_cast<Shape&>(o).graphics, m, ct, clipDepth});
    else if (drawn & DrawnText)
        ops.push_back({Op::Text, &o, nullptr, m, ct, clipDepth});
    if (drawn & DrawnChildren) {
        auto* c = static_cast<Container*>(&o);
        if (drawn & DrawnSpriteGraphics) {
            auto* sp = static_cast<Sprite*>(c);
            ops.push_back({Op::Drawing, sp, &sp->graphics, m, ct, clipDepth});
        }
        // Children may be added or removed by nothing here, so the list is walked as it is.
        for (const auto& child : c->children()) {
            DisplayObject& k = *child;
            if (!k.visible() || k.isMask()) continue;
            listSubtree(k, k.matrix().then(m), ct.concat(ownColor(k)), clipDepth, ops);
        }
    }
    if (mask) ops.push_back({Op::ClipOff, mask, nullptr, m, ct, clipDepth - 1});
}

bool deviceBox(const Op& op, int box[4]) {
    if (op.kind == Op::ClipOn || op.kind == Op::ClipOff) return false;
    return rt::deviceBox(*op.object, op.kind == Op::Drawing ? op.graphics : nullptr, op.m, box);
}

// What planning found for a step: hidden whole, or, for fills of whole-pixel rectangles, the
// parts of them left in view (a fill of whole pixels does to each what it does alone), or,
// for a drawing of several items, those of its items that are hidden whole.
struct Seen {
    bool hidden = false;
    bool inParts = false;
    std::size_t from = 0, to = 0;  // its parts in Plan::parts
    bool someItemsHidden = false;
    std::size_t items = 0;  // where its items' flags start in Plan::hiddenItems
};
struct Part {
    const Graphics::Item* item;
    int x0, y0, x1, y1;
};
struct Plan {
    std::vector<Seen> steps;
    std::vector<Part> parts;
    std::vector<std::uint8_t> hiddenItems;
};

// True when every step the drawing paints is a fill of a rectangle on whole device pixels.
bool onlyPixelRects(const Graphics& g, const Matrix& m) {
    for (const auto& it : g.items()) {
        if (it.line.on && it.line.alpha > 0) return false;
        if (it.fill.on && it.fill.alpha > 0 && !ShapePaint::isPixelRect(it, m)) return false;
    }
    return true;
}

// The parts of a drawing of pixel rectangles that `hidden` leaves in view, as rectangles
// (rows in view alike are one).
void visibleParts(const Graphics& g, const Matrix& m, const ShapeMemo::Hidden& hidden, int w, int h,
                  std::vector<Part>& out) {
    for (const auto& it : g.items()) {
        if (!it.fill.on || it.fill.alpha <= 0) continue;
        const Rect d = m.applyRect({it.x, it.y, it.w, it.h});
        const int x0 = std::clamp(int(std::lround(d.x)), 0, w);
        const int x1 = std::clamp(int(std::lround(d.right())), 0, w);
        const int y0 = std::clamp(int(std::lround(d.y)), 0, h);
        const int y1 = std::clamp(int(std::lround(d.bottom())), 0, h);
        std::vector<std::pair<int, int>> prev, row;
        std::size_t open = out.size();  // the parts of the band the last row belongs to
        for (int y = y0; y < y1; ++y) {
            row.clear();
            hidden.visible(y, x0, x1, [&](int a, int b) {
                if (a < b) row.push_back({a, b});
            });
            if (y > y0 && row == prev) {
                for (std::size_t k = open; k < out.size(); ++k) out[k].y1 = y + 1;
                continue;
            }
            open = out.size();
            for (const auto& [a, b] : row) out.push_back({&it, a, y, b, y + 1});
            prev = row;
        }
    }
}

// An opaque fill of whole pixels sets them whatever lies under it: what the steps before it draw
// there need not be drawn.
void hideUnderOpaqueRects(const Graphics& g, const Matrix& m, const ColorTransform& ct, int w,
                          int h, ShapeMemo::Hidden& hidden) {
    for (const auto& it : g.items()) {
        if (!it.fill.on || ShapePaint::stepAlpha(it, false, ct) < 1) continue;
        const Rect d = m.applyRect({it.x, it.y, it.w, it.h});
        const int x0 = std::clamp(int(std::lround(d.x)), 0, w);
        const int x1 = std::clamp(int(std::lround(d.right())), 0, w);
        const int y0 = std::clamp(int(std::lround(d.y)), 0, h);
        const int y1 = std::clamp(int(std::lround(d.bottom())), 0, h);
        if (x0 < x1)
            for (int y = y0; y < y1; ++y) hidden.add(y, x0, x1);
    }
}

// A drawing of several items partly hidden: the items the shapes after it hide whole. Leaving
// one out changes only pixels that are set again anyway, whatever the items after it paint.
void hiddenItemsOf(const Op& op, const ShapeMemo::Hidden& hidden, const int box[4], Seen& seen,
                   Plan& plan) {
    const auto& items = op.graphics->items();
    if (items.size() < 2 || !hidden.touches(box[0], box[1], box[2], box[3])) return;
    const std::size_t at = plan.hiddenItems.size();
    bool any = false;
    for (const auto& it : items) {
        int b[4];
        const bool out = itemDeviceBox(it, op.m, b) && hidden.covers(b[0], b[1], b[2], b[3]);
        plan.hiddenItems.push_back(out);
        any |= out;
    }
    if (!any) {
        plan.hiddenItems.resize(at);
        return;
    }
    seen.someItemsHidden = true;
    seen.items = at;
}

// From the last step to the first: tells each remembered shape which of its pixels the shapes
// after it set again anyway, and finds the steps whose every pixel they set, which need not be
// drawn at all, or only in part.
void planHidden(const std::vector<Op>& ops, const Pass& p, ShapeMemo::Hidden& hidden, Plan& plan) {
    plan.steps.assign(ops.size(), Seen{});
    plan.parts.clear();
    plan.hiddenItems.clear();
    if (!p.direct || g_plain) return;
    const ShapeMemo::Target t = memoTarget(p);
    hidden.reset(p.directW, p.directH);
    for (std::size_t i = ops.size(); i-- > 0;) {
        const Op& op = ops[i];
        if (op.kind == Op::ClipOn || op.kind == Op::ClipOff) continue;
        if (op.kind == Op::Drawing && op.clipDepth == 0 &&
            ShapeMemo::plan(*op.graphics, op.m, op.ct, t, hidden))
            continue;
        int box[4];
        Seen& seen = plan.steps[i];
        const bool known = deviceBox(op, box);
        seen.hidden = known && hidden.covers(box[0], box[1], box[2], box[3]);
        if (seen.hidden || op.kind != Op::Drawing || op.clipDepth > 0 || op.graphics->empty())
            continue;
        if (onlyPixelRects(*op.graphics, op.m)) {
            seen.inParts = true;
            seen.from = plan.parts.size();
            visibleParts(*op.graphics, op.m, hidden, p.directW, p.directH, plan.parts);
            seen.to = plan.parts.size();
            hideUnderOpaqueRects(*op.graphics, op.m, op.ct, p.directW, p.directH, hidden);
        } else if (known) {
            hiddenItemsOf(op, hidden, box, seen, plan);
        }
    }
}

// The premultiplied pixel cairo fills a step's colour with, found by letting cairo fill one
// (a few colours are kept: a frame's rectangles come in a handful of colours).
std::uint32_t fillPixel(const Graphics::Item& it, const ColorTransform& ct) {
    struct Kept {
        std::uint32_t color;
        double alpha;
        ColorTransform ct;
        std::uint32_t pixel;
    };
    thread_local std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (k.color == it.fill.color && k.alpha == it.fill.alpha && k.ct == ct) return k.pixel;
    cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(one);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Graphics::Item dot = it;
    dot.kind = Graphics::Kind::Rect;
    dot.x = dot.y = 0;
    dot.w = dot.h = 1;
    ShapePaint::paintStep(cr, dot, false, ct);
    cairo_destroy(cr);
    cairo_surface_flush(one);
    const std::uint32_t pixel =
        *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(one));
    cairo_surface_destroy(one);
    if (kept.size() >= 16) kept.erase(kept.begin());
    kept.push_back({it.fill.color, it.fill.alpha, ct, pixel});
    return pixel;
}

// A drawing of pixel rectangles, only where they are in view: each part filled straight into
// the target as cairo fills a rectangle of whole pixels, a plain fill of an opaque colour and
// pixman's OVER of a translucent one.
void drawParts(const Op& op, const Plan& plan, const Seen& seen, Pass& p) {
    if (p.direct) {
        cairo_surface_t* target = cairo_get_target(p.cr);
        cairo_surface_flush(target);
        std::uint32_t* bits = pixman_image_get_data(p.direct);
        const int strideWords = pixman_image_get_stride(p.direct) / 4;
        for (std::size_t k = seen.from; k < seen.to; ++k) {
            const Part& part = plan.parts[k];
            if (ShapePaint::stepAlpha(*part.item, false, op.ct) <= 0) continue;
            const std::uint32_t px = fillPixel(*part.item, op.ct);
            const int w = part.x1 - part.x0, h = part.y1 - part.y0;
            if (px >> 24 == 0xFF) {
                pixman_fill(bits, strideWords, 32, part.x0, part.y0, w, h, px);
                continue;
            }
            if (PixelOver::available()) {
                for (int y = part.y0; y < part.y1; ++y)
                    PixelOver::solid(px, bits + std::size_t(y) * strideWords + part.x0, w);
                continue;
            }
            auto wide = [&](int shift) { return std::uint16_t(((px >> shift) & 0xFF) * 0x101); };
            const pixman_color_t c{wide(16), wide(8), wide(0), wide(24)};
            pixman_image_t* solid = pixman_image_create_solid_fill(&c);
            pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, p.direct, 0, 0, 0, 0, part.x0,
                                     part.y0, w, h);
            pixman_image_unref(solid);
        }
        ShapePaint::wroteDirectly(target);
        return;
    }
    cairo_identity_matrix(p.cr);
    for (std::size_t k = seen.from; k < seen.to; ++k) {
        const Part& part = plan.parts[k];
        Graphics::Item it = *part.item;
        it.x = part.x0;
        it.y = part.y0;
        it.w = part.x1 - part.x0;
        it.h = part.y1 - part.y0;
        if (ShapePaint::stepAlpha(it, false, op.ct) > 0)
            ShapePaint::paintStep(p.cr, it, false, op.ct);
    }
}

void drawOp(const Op& op, const Plan& plan, const Seen& seen, Pass& p) {
    DisplayObject& o = *op.object;
    switch (op.kind) {
        case Op::ClipOn:
            cairo_save(p.cr);
            cairo_new_path(p.cr);
            maskPath(o, o.concatenatedMatrix().then(p.globalToTarget), p);
            cairo_identity_matrix(p.cr);
            cairo_clip(p.cr);
            ++p.clipDepth;
            break;
        case Op::ClipOff:
            cairo_restore(p.cr);
            --p.clipDepth;
            break;
        case Op::Picture:
            drawBitmap(static_cast<Bitmap&>(o), op.m, op.ct, p);
            break;
        case Op::Text:
            drawText(static_cast<TextField&>(o), op.m, op.ct, p);
            break;
        case Op::Drawing:
            drawGraphics(*op.graphics, op.m, op.ct, p,
                         seen.someItemsHidden ? &plan.hiddenItems[seen.items] : nullptr);
            break;
    }
}

struct Frame {
    std::vector<Op> ops;
    ShapeMemo::Hidden hidden;
    Plan plan;
    bool busy = false;
};

void paintBackground(cairo_t* cr, std::uint32_t c) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         (c & 0xFF) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    // The steps after it may write the pixels directly.
    cairo_surface_flush(cairo_get_target(cr));
}

// Draws the tree; with a background, fills the target with it first unless the tree's opaque
// shapes set every pixel anyway.
void renderTree(DisplayObject& root, cairo_t* cr, const Matrix& toTarget, bool smoothing,
                const std::uint32_t* background) {
    Pass p{cr, smoothing, root.concatenatedMatrix().inverted().then(toTarget)};
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_format_t f = cairo_image_surface_get_format(target);
        int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        cairo_user_to_device(cr, &x1, &y1);
        cairo_user_to_device(cr, &x2, &y2);
        bool unclipped = x1 <= 0 && y1 <= 0 && x2 >= w && y2 >= h;
        double ox, oy;
        cairo_surface_get_device_offset(target, &ox, &oy);
        if (unclipped && ox == 0 && oy == 0 &&
            (f == CAIRO_FORMAT_ARGB32 || f == CAIRO_FORMAT_RGB24)) {
            cairo_surface_flush(target);
            p.direct = pixman_image_create_bits(
                f == CAIRO_FORMAT_ARGB32 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, w, h,
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)),
                cairo_image_surface_get_stride(target));
            p.directW = w;
            p.directH = h;
        }
    }
    // The lists of a frame keep their memory for the next one (a draw into a picture made
    // while a frame is drawn, which nothing does today, would get lists of its own).
    thread_local Frame kept;
    Frame own;
    Frame& frame = kept.busy ? own : kept;
    frame.busy = true;
    std::vector<Op>& ops = frame.ops;
    ShapeMemo::Hidden& hidden = frame.hidden;
    Plan& plan = frame.plan;
    ops.clear();
    listSubtree(root, toTarget, ColorTransform{}, 0, ops);
    planHidden(ops, p, hidden, plan);
    // Plain drawing plans nothing, so it never finds the stage covered.
    const bool covered = p.direct && !g_plain && hidden.covers(0, 0, p.directW, p.directH);
    if (background && !covered) paintBackground(cr, *background);
    cairo_save(cr);
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (plan.steps[i].inParts)
            drawParts(ops[i], plan, plan.steps[i], p);
        else if (!plan.steps[i].hidden)
            drawOp(ops[i], plan, plan.steps[i], p);
    cairo_restore(cr);
    frame.busy = false;
    if (p.direct) {
        pixman_image_unref(p.direct);
        cairo_surface_mark_dirty(target);
    }
}

}  // namespace

void Renderer::render(DisplayObject& root, cairo_t* cr, const Matrix& toTarget, bool smoothing) {
    renderTree(root, cr, toTarget, smoothing, nullptr);
}

void Renderer::setPlain(bool plain) {
    g_plain = plain;
}

bool Renderer::plain() {
    return g_plain;
}

void Renderer::renderStage(Stage& stage, BitmapData& target, const Rect& view) {
    if (!target.surface() || view.width <= 0 || view.height <= 0) return;
    cairo_t* cr = cairo_create(target.surface());
    Matrix toTarget =
        Matrix::translate(-view.x, -view.y)
            .then(Matrix::scale(target.width() / view.width, target.height() / view.height));
    renderTree(stage, cr, toTarget, false, &stage.color);
    cairo_destroy(cr);
    cairo_surface_flush(target.surface());
    target.touch();
}

}  // namespace rt
