// One frame of the main scene with a full pot in its busiest state: 25 pieces moving (flying,
// frying, merging and scattering), a chain under way, experience orbs in flight and the HUD
// refreshed. Reports the frame as a fraction of the 33.3 ms frame period at 30 fps, without
// rendering and with it, with the new-record sequence playing over the pot and without.

#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/SceneController.h"
#include "runtime/display/DesignStage.h"
#include "runtime/input/PointerInput.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Random.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Renderer.h"
#include "scene/MainScene.h"
#include "scene/Tenpura.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/store/MySqlLite.h"
#include "util/Log.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 30;

// The CPU time of this thread: what a frame costs, however busy the (shared) machine is.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Game {
    std::shared_ptr<Main> root;
    MainScene* scene = nullptr;
    StatusManager* sm = nullptr;
    std::string folder;
    rt::BitmapData target{rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT, false, 0};
    bool records = true;

    void step() {
        rt::Runtime::get().advanceTime(FRAME_MS);
        rt::Runtime::get().tick();
    }

    bool boot() {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        rt::Library::get().clear();
        std::string err;
        if (!rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &err)) return false;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        rt::Paths::setStorageDir(folder);
        rt::Paths::setInstallDir(folder);
        MySqlLite::resetForTest();
        Log::setQuiet(true);
        rt::seedRandom(5);
        root = rt::make<Main>();
        for (int i = 0; i < 400 && !root->sceneController->getStartScene(); ++i) step();
        for (int i = 0; i < 60; ++i) step();
        rt::PointerInput::get().press(320, 820);
        rt::PointerInput::get().release(320, 820);
        for (int i = 0; i < 400; ++i) {
            step();
            scene = dynamic_cast<MainScene*>(root->sceneController->getStartScene());
            if (scene) break;
        }
        if (!scene) return false;
        for (int i = 0; i < 30; ++i) step();
        sm = root->pro->statusManager.get();
        for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
            rt::Point p{320 + 190 * std::cos(i * 0.25), 554 + 190 * std::sin(i * 0.25)};
            scene->addTenpura(1 + i % 8, &p);
        }
        return true;
    }

    // Keeps every piece busy: idle ones scatter again, a few merge (orbs and combos follow),
    // and one chain flight is set up whenever none runs.
    void keepBusy() {
        if (!records) sm->tenpuraMaxLevel = StatusManager::TENPURA_LEVEL_MAX;
        int merging = 0;
        bool chain = false;
        for (auto& p : sm->tenpuraVec) {
            if (!p) continue;
            const PieceState s = p->getStateFlg();
            if (s >= PieceState::MergeSwirl && s <= PieceState::ChainCheck) ++merging;
            if (s == PieceState::ChainFlight || s == PieceState::ChainMerge) chain = true;
        }
        for (auto& p : sm->tenpuraVec) {
            if (!p || p->getStateFlg() != PieceState::Idle) continue;
            if (p->level >= StatusManager::TENPURA_LEVEL_MAX - 1) p->level = 1;
            if (merging < 3) {
                p->mergeStart();
                ++merging;
            } else {
                p->setPoint(scene->getTenpuraPutPoint(), 2);
            }
        }
        if (!chain) {
            // A piece that just merged next to an equal idle one chains to it.
            for (auto& p : sm->tenpuraVec)
                if (p && p->getStateFlg() == PieceState::Scatter) {
                    p->setStateFlg(PieceState::Idle);
                    p->setXY(320 + 200, 554);
                    break;
                }
        }
        // Chains take pieces out; the pot is kept full with pieces scattering in.
        for (int i = scene->getTenpuraNum(); i < StatusManager::TENPURA_MAX; ++i) {
            rt::Point p{320, 554};
            scene->addTenpura(1 + i % 8, &p, true);
        }
        sm->money = 1e9;
    }

    void hud() {
        scene->headerUpdate();
        scene->footerUpdate();
        scene->buttonUpdate();
        scene->nabeCapacityFukidashiUpdate();
        scene->tenpuraStockUpdate();
    }

    ~Game() {
        root.reset();
        rt::Runtime::reset();
        MySqlLite::resetForTest();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

// With `records`, merges keep setting new records, so the new-record sequence (a dimmed
// screen, turning rays and its card) plays over the pot all the time; without, the pot's own
// busy frame.
void run(benchmark::State& state, bool render, bool records = true) {
    Game g;
    g.records = records;
    if (!g.boot()) {
        state.SkipWithError("the game did not reach the main scene");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        g.keepBusy();
        g.step();
    }
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        g.keepBusy();
        const double t0 = cpuMs();
        g.step();
        g.hud();
        if (render)
            rt::Renderer::renderStage(rt::Runtime::get().stage(), g.target,
                                      {0, 0, rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT});
        total += cpuMs() - t0;
        ++frames;
    }
    int orbs = 0;
    for (const auto& o : g.scene->expMCVec) orbs += o.stateFlg == 1;
    const double ms = total / std::max(1, frames);
    state.counters["frame_ms"] = ms;
    state.counters["fraction_of_frame"] = ms / FRAME_MS;
    state.counters["pieces"] = g.scene->getTenpuraNum();
    state.counters["orbs_flying"] = orbs;
}

void BM_MainSceneFrame(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond);

void BM_MainSceneFrameRendered(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_MainSceneFrameRendered)->Unit(benchmark::kMillisecond);

void BM_MainSceneFrameRenderedWithoutRecords(benchmark::State& state) {
    run(state, true, false);
}
BENCHMARK(BM_MainSceneFrameRenderedWithoutRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
