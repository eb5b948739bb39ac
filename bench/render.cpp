// The renderer on a worst-case frame of the 640 x 1120 stage, against an empty frame rendered in
// the same run and against a plain loop that draws the same shapes straight with cairo and pango
// each frame: more of everything a busy pot shows, and all of it changing where it can. A
// pot of big static circles; 200 pieces moving (bitmap and level label; 25 of them at a scale,
// so filtered); 8 glows growing and fading (pieces merging); 10 orbs flying; a panel of 50 text
// fields, 10 of them counting every frame; a dimmed screen over it all and a star of rays turning
// on top. Reports the extra cost as a fraction of the 33.3 ms frame period at 30 fps, and the
// frame against the plain loop's (CPU time of the rendering thread, so a busy machine does not
// inflate it).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <time.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DesignStage.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Renderer.h"

namespace {

// BM_WorstFrame divides the extra cost by this, so a result of 1 means one whole frame period
// spent.
constexpr double FRAME_MS = 1000.0 / 30;

// Odd levels take the suffix "a" and even ones "b": level 1 gives "tenpura1a", level 2
// "tenpura2b". Without a picture of that name, an opaque square inside a transparent border stands
// in, so the benchmark still has something to draw. Scene and PlainLoop both take their pictures
// from here and so paint the same ones.
rt::BitmapDataPtr piecePicture(int level) {
    std::string name = "tenpura" + std::to_string(level) + (level % 2 ? "a" : "b");
    if (auto b = rt::Library::get().bitmap(name)) return b;
    auto b = std::make_shared<rt::BitmapData>(120, 120, true, 0);
    b->fillRect({10, 10, 100, 100}, 0xFFE0A040);
    return b;
}

std::shared_ptr<rt::TextField> label(const std::string& text, double size, double width) {
    auto t = rt::make<rt::TextField>();
    rt::TextFormat f;
    f.font = "_ゴシック";
    f.size = size;
    f.color = 0x3A2412;
    f.align = "center";
    t->setDefaultTextFormat(f);
    t->setWidth(width);
    t->setHeight(size * 1.6);
    t->setText(text);
    return t;
}

// Keeps handles to the objects that step changes; the rest live on the Runtime's stage. That stage
// is shared by every Scene, so an empty one has to be measured before another one's build fills
// it.
struct Scene {
    std::vector<std::shared_ptr<rt::Sprite>> pieces;
    std::vector<std::shared_ptr<rt::Shape>> glows, orbs;
    std::vector<std::shared_ptr<rt::TextField>> counters;
    std::shared_ptr<rt::Shape> cover, rays;
    rt::BitmapData target{rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT, false, 0};

    // Children are added from back to front: pot, pieces, glows, orbs, panel, texts, cover, rays.
    // PlainLoop::frame paints in the same order, so a change here needs its match there. Pieces
    // and orbs get no position yet; step sets it before each timed render.
    void build() {
        rt::Stage& st = rt::Runtime::get().stage();
        auto pot = rt::make<rt::Shape>();
        // The largest circle comes first and each smaller one covers its middle, so radii 292 and
        // 280 leave a ring 12 wide.
        for (auto [r, c] : {std::pair{292.0, 0x2c2c30u},
                            {280.0, 0x55565cu},
                            {268.0, 0x3a3b40u},
                            {258.0, 0xe8b448u},
                            {200.0, 0xf2c968u}}) {
            pot->graphics.beginFill(c);
            pot->graphics.drawCircle(0, 0, r);
        }
        pot->setXY(320.5, 554.25);
        st.addChild(pot);
        for (int i = 0; i < 200; ++i) {
            auto piece = rt::make<rt::Sprite>();
            auto pic = rt::make<rt::Bitmap>(piecePicture(i + 1), true);
            // Half of 120 to the left and up puts the middle of a 120 x 120 picture on the piece's
            // origin, so scaling keeps it centred.
            pic->setXY(-60, -60);
            piece->addChild(pic);
            auto lv = label("Lv." + std::to_string(i + 1), 20, 80);
            lv->setXY(-40, 40);
            piece->addChild(lv);
            if (i % 8 == 0) {  // a pot's worth of them drawn at a scale
                piece->setScaleX(0.8);
                piece->setScaleY(0.8);
            }
            st.addChild(piece);
            pieces.push_back(piece);
        }
        for (int i = 0; i < 8; ++i) {
            auto g = rt::make<rt::Shape>();
            g->graphics.lineStyle(6, 0xfff07a, 0.9);
            g->graphics.beginFill(0xfffbe0, 0.35);
            g->graphics.drawCircle(0, 0, 56);
            // Four columns and two rows, by integer division: glow 5 stands in column 1, row 1, at
            // (240, 600).
            g->setXY(80 + (i % 4) * 160, 400 + (i / 4) * 200);
            st.addChild(g);
            glows.push_back(g);
        }
        for (int i = 0; i < 10; ++i) {
            auto o = rt::make<rt::Shape>();
            o->graphics.beginFill(0x66ddff, 0.8);
            o->graphics.drawCircle(0, 0, 14);
            st.addChild(o);
            orbs.push_back(o);
        }
        auto panel = rt::make<rt::Shape>();
        panel->graphics.lineStyle(2, 0xFFFFFF);
        panel->graphics.beginFill(0x000000, 0.5);
        panel->graphics.drawRoundRect(0, 0, rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT, 14);
        panel->graphics.endFill();
        st.addChild(panel);
        for (int i = 0; i < 50; ++i) {
            auto t = label("天ぷらを揚げてレベルアップ！ " + std::to_string(i), 24, 300);
            // Two columns of 25 rows: field 49 lands at (330, 1076), still on the stage.
            t->setXY(20 + (i % 2) * 310, 20 + (i / 2) * 44);
            st.addChild(t);
            if (i < 10) counters.push_back(t);
        }
        cover = rt::make<rt::Shape>();
        cover->graphics.beginFill(0x000000, 0.7);
        // Reaches 200 beyond the 640 x 1120 stage on each side: from -200 to 840 across and to
        // 1320 down.
        cover->graphics.drawRect(-200, -200, 1040, 1520);
        st.addChild(cover);
        rays = rt::make<rt::Shape>();
        rays->graphics.beginFill(0xfff4b0, 0.6);
        // Steps of 15 degrees with the odd ones skipped leave 12 rays, 30 degrees apart. Each is a
        // triangle from the origin, 0.24 radians wide.
        for (int k = 0; k < 24; ++k) {
            const double a = k * M_PI / 12;
            if (k % 2) continue;
            rays->graphics.moveTo(0, 0);
            rays->graphics.lineTo(300 * std::cos(a - 0.12), 300 * std::sin(a - 0.12));
            rays->graphics.lineTo(300 * std::cos(a + 0.12), 300 * std::sin(a + 0.12));
        }
        rays->graphics.endFill();
        // The rays are drawn around their own origin, so setRotation in step turns them about this
        // point.
        rays->setXY(320, 480);
        st.addChild(rays);
    }
    // Everything moves every frame, as it does in the busiest pot.
    void step(int frame) {
        // Only build sets the cover, so a null one marks a Scene that was never built.
        if (!cover) return;  // the empty frame
        // A grid of ten columns, with a small wobble whose phase differs by piece. Piece 57 is in
        // column 7, row 5, so it moves within 2 of x = 474 and within 3 of y = 320.
        for (size_t i = 0; i < pieces.size(); ++i)
            pieces[i]->setXY(40 + (i % 10) * 62 + 2 * std::cos(frame * 0.3 + i),
                             60 + (i / 10) * 52 + 3 * std::sin(frame * 0.2 + i));
        for (size_t i = 0; i < glows.size(); ++i) {
            // Runs from 0 towards 1 and starts over every 20 frames, shifted for each glow. At
            // frame 10 glow 0 has t = 0.5, which gives scale 1 and alpha 0.5.
            const double t = std::fmod(frame * 0.05 + i * 0.13, 1.0);
            glows[i]->setScaleX(0.6 + 0.8 * t);
            glows[i]->setScaleY(0.6 + 0.8 * t);
            glows[i]->setAlpha(1 - t);
        }
        for (size_t i = 0; i < orbs.size(); ++i)
            orbs[i]->setXY(320 + 250 * std::cos(frame * 0.07 + i),
                           554 + 250 * std::sin(frame * 0.07 + i));
        // The number changes with each frame, so no counter can reuse its last text: counter 3
        // shows 1000077 at frame 2.
        for (size_t i = 0; i < counters.size(); ++i)
            counters[i]->setText(std::to_string(1000000 + frame * 37 + i) + " 円");
        // Swings between 0 and 1 and multiplies the fill's own 0.7, the product PlainLoop writes
        // out.
        cover->setAlpha(0.5 + 0.5 * std::sin(frame * 0.1));
        rays->setRotation(frame * 2.0);
    }
    void render() {
        rt::Renderer::renderStage(rt::Runtime::get().stage(), target,
                                  {0, 0, rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT});
    }
};

// The same shapes, each frame drawn anew straight with cairo and pango as a plain program would:
// the pictures and text layouts are made once, everything else is painted every frame.
struct PlainLoop {
    // The surface, the context and the layouts are owned here and freed by the destructor; the
    // pictures are shared pointers.
    cairo_surface_t* target = nullptr;
    cairo_t* cr = nullptr;
    std::vector<rt::BitmapDataPtr> pictures;
    std::vector<PangoLayout*> labels, texts;

    // Needs the context, so build creates that first. The caller owns the returned layout and must
    // unref it.
    PangoLayout* layout(const std::string& text, double size, double width) {
        PangoLayout* l = pango_cairo_create_layout(cr);
        PangoFontDescription* desc = pango_font_description_from_string("Noto Sans CJK JP");
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        pango_layout_set_font_description(l, desc);
        pango_font_description_free(desc);
        // Four less than the field's width, since text() draws 2 in from the left: a label 80 wide
        // gets 76, with a margin of 2 on both sides.
        pango_layout_set_width(l, int((width - 4) * PANGO_SCALE));
        pango_layout_set_alignment(l, PANGO_ALIGN_CENTER);
        pango_layout_set_text(l, text.c_str(), -1);
        return l;
    }
    void build() {
        target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, rt::DesignStage::WIDTH,
                                            rt::DesignStage::HEIGHT);
        cr = cairo_create(target);
        for (int i = 0; i < 200; ++i) {
            pictures.push_back(piecePicture(i + 1));
            labels.push_back(layout("Lv." + std::to_string(i + 1), 20, 80));
        }
        for (int i = 0; i < 50; ++i)
            texts.push_back(layout("天ぷらを揚げてレベルアップ！ " + std::to_string(i), 24, 300));
    }
    // The null checks and empty lists let a PlainLoop that was never built be destroyed too.
    ~PlainLoop() {
        for (auto* l : labels) g_object_unref(l);
        for (auto* l : texts) g_object_unref(l);
        if (cr) cairo_destroy(cr);
        if (target) cairo_surface_destroy(target);
    }
    // Splits 0xRRGGBB into parts from 0 to 1, so 0x66ddff has red 102 / 255 = 0.4. The colour
    // stays the context's source until another source is set or a restore brings back an older
    // one.
    void rgba(std::uint32_t c, double a) {
        cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                              (c & 0xFF) / 255.0, a);
    }
    // Only lays the path; the caller fills or strokes it. Without the new path, cairo would join
    // the arc to the current point that earlier text leaves behind.
    void circle(double x, double y, double r) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    }
    void text(PangoLayout* l, double x, double y) {
        rgba(0x3A2412, 1);
        cairo_move_to(cr, x + 2, y + 2);
        pango_cairo_show_layout(cr, l);
    }
    void frame(int frame) {
        // Painting everything opaque black wipes the previous frame, as the surface is kept
        // between frames.
        rgba(0x000000, 1);
        cairo_paint(cr);
        for (auto [r, c] : {std::pair{292.0, 0x2c2c30u},
                            {280.0, 0x55565cu},
                            {268.0, 0x3a3b40u},
                            {258.0, 0xe8b448u},
                            {200.0, 0xf2c968u}}) {
            rgba(c, 1);
            circle(320.5, 554.25, r);
            cairo_fill(cr);
        }
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const double x = 40 + (i % 10) * 62 + 2 * std::cos(frame * 0.3 + i);
            const double y = 60 + (i / 10) * 52 + 3 * std::sin(frame * 0.2 + i);
            const double scale = i % 8 == 0 ? 0.8 : 1;
            cairo_save(cr);
            // An unscaled piece is rounded to whole pixels, so its picture needs no filtering; a
            // scaled one is filtered anyway and keeps its fraction.
            cairo_translate(cr, scale == 1 ? std::round(x) : x, scale == 1 ? std::round(y) : y);
            cairo_scale(cr, scale, scale);
            // Cairo fixes a source's place by the transform in force when it is set, so this has
            // to follow the translate and scale.
            cairo_set_source_surface(cr, pictures[i]->surface(), -60, -60);
            cairo_paint(cr);
            text(labels[i], -40, 40);
            cairo_restore(cr);
        }
        for (int i = 0; i < 8; ++i) {
            const double t = std::fmod(frame * 0.05 + i * 0.13, 1.0);
            cairo_save(cr);
            cairo_translate(cr, 80 + (i % 4) * 160, 400 + (i / 4) * 200);
            cairo_scale(cr, 0.6 + 0.8 * t, 0.6 + 0.8 * t);
            circle(0, 0, 56);
            rgba(0xfffbe0, 0.35 * (1 - t));
            // Keeps the path for the stroke below. The line width is set under the scale and grows
            // with the glow: 6 at t = 0.5, 3.6 at t = 0.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 6);
            rgba(0xfff07a, 0.9 * (1 - t));
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // Set once for all ten orbs, because a fill uses up the path but not the source.
        rgba(0x66ddff, 0.8);
        for (int i = 0; i < 10; ++i) {
            circle(320 + 250 * std::cos(frame * 0.07 + i), 554 + 250 * std::sin(frame * 0.07 + i),
                   14);
            cairo_fill(cr);
        }
        const double w = rt::DesignStage::WIDTH, h = rt::DesignStage::HEIGHT, r = 7;
        cairo_new_path(cr);
        // The arcs run clockwise from the top right corner; cairo links each to the next with a
        // straight edge, and closing the path adds the last one.
        cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
        cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
        cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        rgba(0x000000, 0.5);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        rgba(0xFFFFFF, 1);
        cairo_stroke(cr);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i < 10) {
                const std::string t = std::to_string(1000000 + frame * 37 + i) + " 円";
                // The layout object is reused, but new text makes pango lay it out again, the work
                // that Scene's counters also cause.
                pango_layout_set_text(texts[i], t.c_str(), -1);
            }
            text(texts[i], 20 + (i % 2) * 310, 20 + (i / 2) * 44);
        }
        rgba(0x000000, 0.7 * (0.5 + 0.5 * std::sin(frame * 0.1)));
        cairo_rectangle(cr, -200, -200, 1040, 1520);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 320, 480);
        // Cairo takes radians, so the 2 degrees a frame that Scene passes to setRotation are
        // converted. Translating first keeps the turn centred on (320, 480).
        cairo_rotate(cr, frame * 2.0 * M_PI / 180);
        cairo_new_path(cr);
        for (int k = 0; k < 24; k += 2) {
            const double a = k * M_PI / 12;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 300 * std::cos(a - 0.12), 300 * std::sin(a - 0.12));
            cairo_line_to(cr, 300 * std::cos(a + 0.12), 300 * std::sin(a + 0.12));
            cairo_close_path(cr);
        }
        rgba(0xfff4b0, 0.6);
        cairo_fill(cr);
        cairo_restore(cr);
        // Completes any pending drawing, so that its cost falls inside the timed frame.
        cairo_surface_flush(target);
    }
};

// The CPU time of this thread.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Averages over the whole run, stepping included; `frames` must be above zero.
double msPerFrame(Scene& s, int frames) {
    const double t0 = cpuMs();
    for (int i = 0; i < frames; ++i) {
        s.step(i);
        s.render();
    }
    return (cpuMs() - t0) / frames;
}

void BM_EmptyFrame(benchmark::State& state) {
    // Gives the Scene a fresh stage; as build is never called, only the bare render is timed.
    rt::Runtime::reset();
    Scene s;
    for (auto _ : state) s.render();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_WorstFrame(benchmark::State& state) {
    std::string err;
    rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &err);
    rt::Runtime::reset();
    // Measured on the stage just reset, before s.build() adds to it, since both Scenes draw that
    // same stage.
    Scene empty;
    double emptyMs = msPerFrame(empty, 50);
    Scene s;
    s.build();
    s.render();  // first frame lays out and pictures every text
    PlainLoop plain;
    plain.build();
    // One untimed frame here as well, so neither side's first-time work enters the totals.
    plain.frame(0);
    int frame = 0;
    double total = 0, plainTotal = 0;
    // Frame by frame in turns, so both see the same machine.
    for (auto _ : state) {
        const double t0 = cpuMs();
        s.step(frame);
        s.render();
        const double t1 = cpuMs();
        // The increment comes after both sides have used the same number, so they draw the same
        // moment; `frame` also ends up as the count of frames.
        plain.frame(frame++);
        plainTotal += cpuMs() - t1;
        total += t1 - t0;
    }
    // The floor of 1 avoids a division by zero when no frame ran.
    double frameMs = total / std::max(1, frame);
    double plainMs = plainTotal / std::max(1, frame);
    state.counters["empty_ms"] = emptyMs;
    state.counters["frame_ms"] = frameMs;
    // Only the cost above an empty frame counts: 12 ms against 2 ms empty is 10 / 33.3, or about
    // 0.3.
    state.counters["fraction_of_frame"] = (frameMs - emptyMs) / FRAME_MS;
    state.counters["plain_loop_ms"] = plainMs;
    // Below 1, the renderer took less CPU time than the plain loop.
    state.counters["frame_per_plain_loop"] = frameMs / std::max(1e-9, plainMs);
}
// The time the library itself reports spans both drawings of each turn; the counters tell them
// apart.
BENCHMARK(BM_WorstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
