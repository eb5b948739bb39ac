// The renderer on a worst-case frame of the 640 x 1120 stage: 200 pieces (bitmap and level
// label), 50 text fields and one full-screen panel, against an empty frame rendered in the
// same run. Reports the extra cost as a fraction of the 33.3 ms frame period at 30 fps.

#include <benchmark/benchmark.h>

#include <chrono>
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

constexpr double FRAME_MS = 1000.0 / 30;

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

struct Scene {
    std::vector<std::shared_ptr<rt::Sprite>> pieces;
    rt::BitmapData target{rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT, false, 0};

    void build() {
        rt::Stage& st = rt::Runtime::get().stage();
        for (int i = 0; i < 200; ++i) {
            auto piece = rt::make<rt::Sprite>();
            auto pic = rt::make<rt::Bitmap>(piecePicture(i + 1), true);
            pic->setXY(-60, -60);
            piece->addChild(pic);
            auto lv = label("Lv." + std::to_string(i + 1), 20, 80);
            lv->setXY(-40, 40);
            piece->addChild(lv);
            piece->setXY(40 + (i % 10) * 62, 60 + (i / 10) * 52);
            st.addChild(piece);
            pieces.push_back(piece);
        }
        auto panel = rt::make<rt::Shape>();
        panel->graphics.lineStyle(2, 0xFFFFFF);
        panel->graphics.beginFill(0x000000, 0.5);
        panel->graphics.drawRoundRect(0, 0, rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT, 14);
        panel->graphics.endFill();
        st.addChild(panel);
        for (int i = 0; i < 50; ++i) {
            auto t = label("天ぷらを揚げてレベルアップ！ " + std::to_string(i), 24, 300);
            t->setXY(20 + (i % 2) * 310, 20 + (i / 2) * 44);
            st.addChild(t);
        }
    }
    // Pieces move every frame, as they do in the pot.
    void step(int frame) {
        for (size_t i = 0; i < pieces.size(); ++i)
            pieces[i]->setY(60 + (i / 10) * 52 + 3 * std::sin(frame * 0.2 + i));
    }
    void render() {
        rt::Renderer::renderStage(rt::Runtime::get().stage(), target,
                                  {0, 0, rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT});
    }
};

double msPerFrame(Scene& s, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        s.step(i);
        s.render();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
               .count() /
           frames;
}

void BM_EmptyFrame(benchmark::State& state) {
    rt::Runtime::reset();
    Scene s;
    for (auto _ : state) s.render();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_WorstFrame(benchmark::State& state) {
    std::string err;
    rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &err);
    rt::Runtime::reset();
    Scene empty;
    double emptyMs = msPerFrame(empty, 50);
    Scene s;
    s.build();
    s.render();  // first frame lays out and pictures every text
    int frame = 0;
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.step(frame++);
        s.render();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
    }
    double frameMs = total / std::max(1, frame);
    state.counters["empty_ms"] = emptyMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["fraction_of_frame"] = (frameMs - emptyMs) / FRAME_MS;
}
BENCHMARK(BM_WorstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
