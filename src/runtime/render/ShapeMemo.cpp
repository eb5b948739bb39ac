#include "runtime/render/ShapeMemo.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "runtime/render/ShapePaint.h"

namespace rt {
namespace {

// After this many redraws in a row (what lies under the shape keeps changing), the memo rests
// for as many draws before it tries again.
constexpr int kMissesBeforeRest = 3;
constexpr int kRestDraws = 30;
// A shape is learnt once it has been drawn this many times in a row unchanged; one that changed
// again within kPaysBack replays of being learnt waits twice as long next time (up to a limit).
constexpr int kLeastStillness = 2;
constexpr int kMostStillness = 64;
constexpr int kPaysBack = 8;

enum Cover : std::uint8_t { Untouched = 0, Dependent = 1, Fixed = 2 };

std::uint64_t g_replays = 0;
std::uint64_t g_hiddenPixels = 0;

// Steps of a drawing in painting order: each item's fill, then its outline.
struct Step {
    const Graphics::Item* item;
    bool outline;
};

// Steps in a colour of alpha 0 change no pixel and are not drawn.
std::vector<Step> stepsOf(const Graphics& g, const ColorTransform& ct) {
    std::vector<Step> steps;
    for (const auto& it : g.items()) {
        if (it.fill.on && ShapePaint::stepAlpha(it, false, ct) > 0) steps.push_back({&it, false});
        if (it.line.on && ShapePaint::stepAlpha(it, true, ct) > 0) steps.push_back({&it, true});
    }
    return steps;
}

// Worth remembering: some step is more than a plain fill of whole pixels.
bool worthIt(const Graphics& g, const Matrix& m) {
    for (const auto& it : g.items())
        if (it.line.on || !ShapePaint::isPixelRect(it, m)) return true;
    return false;
}

}  // namespace

bool ShapeMemo::Key::operator==(const Key& o) const {
    return version == o.version && m.a == o.m.a && m.b == o.m.b && m.c == o.m.c && m.d == o.m.d &&
           m.tx == o.m.tx && m.ty == o.m.ty && ct == o.ct && width == o.width &&
           height == o.height && stride == o.stride;
}

void ShapeMemo::addRuns(std::vector<Run>& runs, std::size_t& count, const std::uint8_t* cover,
                        int y, int x0, int width, std::uint8_t kind) {
    for (int x = 0; x < width;) {
        if (cover[x] != kind) {
            ++x;
            continue;
        }
        int end = x;
        while (end < width && cover[end] == kind) ++end;
        runs.push_back({y, x0 + x, x0 + end, count});
        count += std::size_t(end - x);
        x = end;
    }
}

void ShapeMemo::draw(const Graphics& g, const Matrix& m, const ColorTransform& ct, const Target& t,
                     const std::uint8_t* skip) {
    if (g.empty()) return;
    auto& slot = g.renderCache();
    if (!slot) slot = std::make_shared<ShapeMemo>();
    auto& memo = *static_cast<ShapeMemo*>(slot.get());
    const Key key{g.version(), m, ct, t.width, t.height, t.strideWords};
    if (!(memo.key_ == key)) {
        // Changed or moved: drawn as it is until it stands still. Learning costs several
        // draws, so a shape that keeps changing soon after it was learnt must stand still for
        // longer before it is learnt again.
        int stillness = memo.stillness_;
        if (memo.learnt_ && memo.usable_)
            stillness = memo.replays_ < kPaysBack ? std::min(stillness * 2, kMostStillness)
                                                  : kLeastStillness;
        memo = ShapeMemo();
        memo.key_ = key;
        memo.usable_ = worthIt(g, m);
        memo.stillness_ = stillness;
    }
    ++memo.seen_;
    const bool planned = memo.planned_;
    memo.planned_ = false;
    if (!memo.usable_ || memo.seen_ < memo.stillness_) {
        ShapePaint::draw(t.cr, g, m, ct, skip);
        return;
    }
    if (!memo.learnt_) {
        memo.usable_ = memo.learn(g, t);
        return;
    }
    if (memo.misses_ >= kMissesBeforeRest) {
        ShapePaint::draw(t.cr, g, m, ct, skip);
        if (++memo.misses_ >= kMissesBeforeRest + kRestDraws) memo.misses_ = kMissesBeforeRest - 1;
        return;
    }
    if (planned ? memo.replay(t, memo.plannedFixed_, memo.plannedEdges_)
                : memo.replay(t, memo.fixed_, memo.edges_)) {
        memo.misses_ = 0;
        ++memo.replays_;
        ++g_replays;
        if (planned) g_hiddenPixels += memo.plannedHidden_;
        return;
    }
    ++memo.misses_;
    memo.redraw(g, t);
}

std::uint64_t ShapeMemo::replays() {
    return g_replays;
}

std::uint64_t ShapeMemo::hiddenPixels() {
    return g_hiddenPixels;
}

bool ShapeMemo::learn(const Graphics& g, const Target& t) {
    learnt_ = true;
    const Matrix& m = key_.m;
    const auto steps = stepsOf(g, key_.ct);
    // The pixels any step may touch, within the target.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    ShapePaint::setMatrix(t.cr, m);
    for (const Step& s : steps) {
        double box[4];
        if (!ShapePaint::stepExtents(t.cr, *s.item, s.outline, m, box)) continue;
        x0 = std::min(x0, box[0]);
        y0 = std::min(y0, box[1]);
        x1 = std::max(x1, box[2]);
        y1 = std::max(y1, box[3]);
    }
    // Within the target, with a pixel of margin for the edges' anti-aliasing.
    auto within = [](double v, int size) { return int(std::clamp(v, -2.0, size + 2.0)); };
    const int bx = std::max(0, within(std::floor(x0), t.width) - 1);
    const int by = std::max(0, within(std::floor(y0), t.height) - 1);
    const int bw = std::min(t.width, within(std::ceil(x1), t.width) + 1) - bx;
    const int bh = std::min(t.height, within(std::ceil(y1), t.height) + 1) - by;
    if (x1 < x0 || y1 < y0 || bw <= 0 || bh <= 0) {
        ShapePaint::draw(t.cr, g, m, key_.ct);
        return false;
    }

    // What each pixel's final value depends on, step by step: a full cover by an opaque step
    // fixes it; any other touch leaves an untouched pixel depending on what lay there.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
    const int probeStride = cairo_image_surface_get_stride(probe);
    std::vector<std::uint8_t> cover(std::size_t(bw) * bh, Untouched);
    Matrix local = m;
    local.tx -= bx;  // whole pixels only: the path falls on the probe as on the target
    local.ty -= by;
    for (const Step& s : steps) {
        cairo_t* cr = cairo_create(probe);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        ShapePaint::setMatrix(cr, local);
        ShapePaint::coverStep(cr, *s.item, s.outline);
        cairo_destroy(cr);
        cairo_surface_flush(probe);
        const bool opaque = ShapePaint::stepAlpha(*s.item, s.outline, key_.ct) >= 1;
        const unsigned char* a = cairo_image_surface_get_data(probe);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const std::uint8_t c = a[std::size_t(y) * probeStride + x];
                std::uint8_t& k = cover[std::size_t(y) * bw + x];
                if (c == 255 && opaque)
                    k = Fixed;
                else if (c != 0 && k == Untouched)
                    k = Dependent;
            }
    }
    cairo_surface_destroy(probe);

    // This draw itself, with the box's pixels before and after it.
    cairo_surface_flush(t.surface);
    // Written whole before it is read: no need to clear it first.
    thread_local std::unique_ptr<std::uint32_t[]> scratch;
    thread_local std::size_t scratchSize = 0;
    if (scratchSize < std::size_t(bw) * bh) {
        scratchSize = std::size_t(bw) * bh;
        scratch.reset(new std::uint32_t[scratchSize]);
    }
    std::uint32_t* before = scratch.get();
    auto row = [&](int y) { return t.pixels + std::size_t(by + y) * t.strideWords + bx; };
    for (int y = 0; y < bh; ++y) std::memcpy(&before[std::size_t(y) * bw], row(y), bw * 4u);
    ShapePaint::draw(t.cr, g, m, key_.ct);
    cairo_surface_flush(t.surface);
    for (int y = 0; y < bh; ++y) {
        const std::uint32_t* now = row(y);
        for (int x = 0; x < bw; ++x)
            if (cover[std::size_t(y) * bw + x] == Untouched &&
                now[x] != before[std::size_t(y) * bw + x])
                return false;  // it touched a pixel none of its steps covers: not to be copied
    }
    box_[0] = bx;
    box_[1] = by;
    box_[2] = bx + bw;
    box_[3] = by + bh;
    std::size_t fixedCount = 0, edgeCount = 0;
    for (int y = 0; y < bh; ++y) {
        addRuns(fixed_, fixedCount, &cover[std::size_t(y) * bw], by + y, bx, bw, Fixed);
        addRuns(edges_, edgeCount, &cover[std::size_t(y) * bw], by + y, bx, bw, Dependent);
    }
    fixedValues_.resize(fixedCount);
    before_.resize(edgeCount);
    after_.resize(edgeCount);
    auto at = [&](const Run& r) { return t.pixels + std::size_t(r.y) * t.strideWords + r.x0; };
    for (const Run& r : fixed_)
        std::memcpy(&fixedValues_[r.at], at(r), std::size_t(r.x1 - r.x0) * 4);
    for (const Run& r : edges_) {
        std::memcpy(&before_[r.at], &before[std::size_t(r.y - by) * bw + (r.x0 - bx)],
                    std::size_t(r.x1 - r.x0) * 4);
        std::memcpy(&after_[r.at], at(r), std::size_t(r.x1 - r.x0) * 4);
    }
    return true;
}

void ShapeMemo::Hidden::reset(int width, int height) {
    width_ = width;
    rows_.assign(std::size_t(std::max(0, height)), Span{});
}

void ShapeMemo::Hidden::add(int y, int x0, int x1) {
    Span& s = rows_[std::size_t(y)];
    if (s.x0 >= s.x1 || (x0 <= s.x1 && x1 >= s.x0)) {
        s = s.x0 >= s.x1 ? Span{x0, x1} : Span{std::min(s.x0, x0), std::max(s.x1, x1)};
    } else if (x1 - x0 > s.x1 - s.x0) {
        s = Span{x0, x1};  // one stretch a row: the longer one is kept
    }
}

bool ShapeMemo::Hidden::covers(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, int(rows_.size()));
    if (x0 >= x1) return true;
    for (int y = y0; y < y1; ++y) {
        const Span& s = rows_[std::size_t(y)];
        if (s.x0 >= s.x1 || s.x0 > x0 || s.x1 < x1) return false;
    }
    return true;
}

bool ShapeMemo::Hidden::touches(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, int(rows_.size()));
    for (int y = y0; y < y1; ++y) {
        const Span& s = rows_[std::size_t(y)];
        if (s.x0 < s.x1 && s.x0 < x1 && s.x1 > x0) return true;
    }
    return false;
}

void ShapeMemo::Hidden::within(int x0, int y0, int x1, int y1, std::vector<int>& out) const {
    out.clear();
    for (int y = std::max(y0, 0); y < std::min(y1, int(rows_.size())); ++y) {
        const Span& s = rows_[std::size_t(y)];
        const int a = std::max(s.x0, x0), b = std::min(s.x1, x1);
        out.push_back(a < b ? a : 0);
        out.push_back(a < b ? b : 0);
    }
}

bool ShapeMemo::plan(const Graphics& g, const Matrix& m, const ColorTransform& ct, const Target& t,
                     Hidden& hidden) {
    auto& slot = g.renderCache();
    if (g.empty() || !slot) return false;
    auto& memo = *static_cast<ShapeMemo*>(slot.get());
    // Only a memo this draw will keep (same key, learnt) knows which pixels the draw sets, and
    // its draw sets them whether it is replayed or drawn anew.
    if (!(memo.key_ == Key{g.version(), m, ct, t.width, t.height, t.strideWords}) ||
        !memo.learnt_ || !memo.usable_)
        return false;
    // Most shapes have nothing over them: their runs stay as they are. Those under something
    // that stands still keep the cut runs of the frame before.
    bool cut = false;
    const bool under = hidden.touches(memo.box_[0], memo.box_[1], memo.box_[2], memo.box_[3]);
    thread_local std::vector<int> cover;
    if (under) hidden.within(memo.box_[0], memo.box_[1], memo.box_[2], memo.box_[3], cover);
    if (under && memo.cutKnown_ && cover == memo.cutFor_) {
        memo.planned_ = true;
        for (const Run& r : memo.fixed_) hidden.add(r.y, r.x0, r.x1);
        return true;
    }
    memo.cutKnown_ = false;
    if (under)
        for (const auto* runs : {&memo.fixed_, &memo.edges_})
            for (std::size_t i = 0; i < runs->size() && !cut; ++i) {
                const Run& r = (*runs)[i];
                int parts = 0;
                hidden.visible(r.y, r.x0, r.x1, [&](int x0, int x1) {
                    ++parts;
                    cut |= x0 != r.x0 || x1 != r.x1;
                });
                cut |= parts != 1;
            }
    if (cut) {
        memo.plannedHidden_ = memo.fixedValues_.size() + memo.after_.size();
        auto trim = [&](const std::vector<Run>& runs, std::vector<Run>& out) {
            out.clear();
            for (const Run& r : runs)
                hidden.visible(r.y, r.x0, r.x1, [&](int x0, int x1) {
                    out.push_back({r.y, x0, x1, r.at + std::size_t(x0 - r.x0)});
                    memo.plannedHidden_ -= std::size_t(x1 - x0);
                });
        };
        trim(memo.fixed_, memo.plannedFixed_);
        trim(memo.edges_, memo.plannedEdges_);
        memo.cutKnown_ = true;
        memo.cutFor_.swap(cover);
    }
    memo.planned_ = cut;
    for (const Run& r : memo.fixed_) hidden.add(r.y, r.x0, r.x1);
    return true;
}

bool ShapeMemo::replay(const Target& t, const std::vector<Run>& fixed,
                       const std::vector<Run>& edges) const {
    cairo_surface_flush(t.surface);
    for (const Run& r : edges)
        if (std::memcmp(t.pixels + std::size_t(r.y) * t.strideWords + r.x0, &before_[r.at],
                        std::size_t(r.x1 - r.x0) * 4) != 0)
            return false;
    for (const Run& r : fixed)
        std::memcpy(t.pixels + std::size_t(r.y) * t.strideWords + r.x0, &fixedValues_[r.at],
                    std::size_t(r.x1 - r.x0) * 4);
    for (const Run& r : edges)
        std::memcpy(t.pixels + std::size_t(r.y) * t.strideWords + r.x0, &after_[r.at],
                    std::size_t(r.x1 - r.x0) * 4);
    ShapePaint::wroteDirectly(t.surface);
    return true;
}

void ShapeMemo::redraw(const Graphics& g, const Target& t) {
    cairo_surface_flush(t.surface);
    for (const Run& r : edges_)
        std::memcpy(&before_[r.at], t.pixels + std::size_t(r.y) * t.strideWords + r.x0,
                    std::size_t(r.x1 - r.x0) * 4);
    ShapePaint::draw(t.cr, g, key_.m, key_.ct);
    cairo_surface_flush(t.surface);
    for (const Run& r : edges_)
        std::memcpy(&after_[r.at], t.pixels + std::size_t(r.y) * t.strideWords + r.x0,
                    std::size_t(r.x1 - r.x0) * 4);
}

}  // namespace rt
