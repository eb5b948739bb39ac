#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// What drawing a still shape does to the target's pixels, remembered, so a shape that neither
// changes nor moves costs a copy instead of being filled again each frame.
//
// Drawing a shape at one place turns the pixels of its box into others. Where one of its
// opaque steps covers a pixel fully, the pixel's final value no longer depends on what was
// there: those values are kept once and copied from then on. The other pixels it touches (the
// anti-aliased edges, what translucent steps cover) are kept as pairs of the value before and
// after; when every one of them finds its "before" value again, their "after" values are
// written, and otherwise the shape is drawn as ever and the pairs are taken anew. Pixels it
// does not touch are left alone. So the target ends exactly as drawing would leave it.
class ShapeMemo {
  public:
    // An unclipped image target: its pixels (one 32-bit word each) and its cairo context.
    struct Target {
        cairo_t* cr;
        cairo_surface_t* surface;
        std::uint32_t* pixels;
        int strideWords;
        int width, height;
    };

    // Pixels that shapes drawn later in the frame will set whatever lies under them: one
    // stretch of each row (a part of what they cover, never more).
    class Hidden {
      public:
        void reset(int width, int height);
        void add(int y, int x0, int x1);
        // True when every pixel of [x0, x1) x [y0, y1) within the target is hidden.
        bool covers(int x0, int y0, int x1, int y1) const;
        // True when some pixel of [x0, x1) x [y0, y1) within the target is hidden.
        bool touches(int x0, int y0, int x1, int y1) const;
        // The hidden stretch of each row of [y0, y1), cut to [x0, x1) (two numbers a row, 0 0
        // for none): all that decides which parts of runs within that box stay in view.
        void within(int x0, int y0, int x1, int y1, std::vector<int>& out) const;
        // Appends the parts of [x0, x1) of row y that stay in view.
        template <class F>
        void visible(int y, int x0, int x1, F&& part) const {
            const Span& s = rows_[std::size_t(y)];
            if (s.x0 >= s.x1 || x1 <= s.x0 || x0 >= s.x1) return part(x0, x1);
            if (x0 < s.x0) part(x0, s.x0);
            if (x1 > s.x1) part(s.x1, x1);
        }

      private:
        struct Span {
            int x0 = 0, x1 = 0;
        };
        std::vector<Span> rows_;
        int width_ = 0;
    };

    // Draws g under m in ct onto the target, from what is remembered where that is exact.
    // Items `skip` marks are hidden by what is drawn after them: a draw that is not
    // remembered may leave them out (one that is remembered draws them all).
    static void draw(const Graphics& g, const Matrix& m, const ColorTransform& ct, const Target& t,
                     const std::uint8_t* skip = nullptr);
    // Called for the frame's shapes from the last drawn to the first, before drawing: where
    // this shape will set pixels whatever lies under them, adds them to `hidden`; its next draw
    // (when served from memory) writes only what `hidden` held before, since the shapes after
    // it set the rest again. False when this shape's draw is not served from memory.
    static bool plan(const Graphics& g, const Matrix& m, const ColorTransform& ct, const Target& t,
                     Hidden& hidden);
    // Draws served from memory so far (the tests' proof that the fast way is taken).
    static std::uint64_t replays();
    // Pixels such replays left alone because shapes drawn after them set them again.
    static std::uint64_t hiddenPixels();

  private:
    struct Key {
        std::uint64_t version = 0;
        Matrix m;
        ColorTransform ct;
        int width = 0, height = 0, stride = 0;
        bool operator==(const Key& o) const;
    };
    // A stretch of one row: pixels [x0, x1) of row y, their values from `at` on.
    struct Run {
        int y, x0, x1;
        std::size_t at;
    };

    // Appends the runs of row y (cover[0] is pixel x0) whose cover is `kind`, counting pixels.
    static void addRuns(std::vector<Run>& runs, std::size_t& count, const std::uint8_t* cover,
                        int y, int x0, int width, std::uint8_t kind);
    // The shape's second draw at this place (it stood still) draws it and remembers what that
    // did; false when it cannot be remembered (it touched pixels outside its steps).
    bool learn(const Graphics& g, const Target& t);
    // Writes the remembered pixels of these runs; false (nothing written) when an edge found
    // another value.
    bool replay(const Target& t, const std::vector<Run>& fixed,
                const std::vector<Run>& edges) const;
    // Draws the shape anew, taking the edges' pairs again.
    void redraw(const Graphics& g, const Target& t);

    Key key_;
    int seen_ = 0;       // draws in a row with this key
    int stillness_ = 2;  // draws in a row before it is learnt
    int replays_ = 0;    // draws served from memory since it was learnt
    bool learnt_ = false;
    bool usable_ = true;  // false: this shape at this place is always drawn
    int misses_ = 0;      // redraws in a row: a shape over moving things stops trying for a while
    std::vector<Run> fixed_;
    std::vector<std::uint32_t> fixedValues_;
    std::vector<Run> edges_;
    int box_[4] = {0, 0, 0, 0};  // the pixels its runs lie in: [0], [1] to [2], [3]
    std::vector<std::uint32_t> before_, after_;
    // The runs left in view by the shapes drawn after this one, for its next draw only.
    bool planned_ = false;
    std::vector<Run> plannedFixed_, plannedEdges_;
    std::size_t plannedHidden_ = 0;
    // What hid its box when the runs above were cut (they stay as they are while it does).
    bool cutKnown_ = false;
    std::vector<int> cutFor_;
};

}  // namespace rt
