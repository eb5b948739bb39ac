// One frame of the main scene with a full pot in its busiest state: 25 pieces moving (flying,
// frying, merging and scattering), a chain under way, experience orbs in flight and the HUD
// refreshed. Reports the frame as a fraction of the 33.3 ms frame period at 30 fps, without
// rendering and with it, with the new-record sequence playing over the pot and without, and
// the game's busiest frame: the busy pot with the VadAde ticket firing into it, the auto-merge
// light, a mission board, the radish at work and the slot popup open. And thirty game minutes
// (54,000 steps, as a long headless run steps them) of a full pot left alone, beside the same
// steps with the pot empty.

#include <benchmark/benchmark.h>

#include "BusyPot.h"

namespace {

using bench::BusyPot;
using bench::cpuMs;
using bench::FRAME_MS;

// With `records`, merges keep setting new records, so the new-record sequence (a dimmed
// screen, turning rays and its card) plays over the pot all the time; without, the pot's own
// busy frame.
void run(benchmark::State& state, bool render, bool records = true, bool toys = false) {
    BusyPot g;
    g.records = records;
    g.toys = toys;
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
    if (toys) {
        state.counters["vadade_launches"] = g.sm->vadAdeTicketHassyaScore;
        state.counters["radish_gifts"] = g.sm->gomiNum;
    }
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

void BM_BusiestFrame(benchmark::State& state) {
    run(state, false, false, true);
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond);

void BM_BusiestFrameRendered(benchmark::State& state) {
    run(state, true, false, true);
}
BENCHMARK(BM_BusiestFrameRendered)->Unit(benchmark::kMillisecond);

// The CPU seconds of 54,000 steps (thirty game minutes) with `pieces` in the pot at rest.
double thirtyMinutes(benchmark::State& state, int pieces, int* inPot) {
    BusyPot g;
    g.pieces = pieces;
    if (!g.boot()) {
        state.SkipWithError("the game did not reach the main scene");
        return 0;
    }
    const double t0 = cpuMs();
    for (int i = 0; i < 54000; ++i) g.step();
    const double seconds = (cpuMs() - t0) / 1000;
    *inPot = g.scene->getTenpuraNum();
    return seconds;
}

void BM_ThirtyMinutesFullPot(benchmark::State& state) {
    for (auto _ : state) {
        int full = 0, none = 0;
        state.counters["cpu_s_full_pot"] = thirtyMinutes(state, StatusManager::TENPURA_MAX, &full);
        state.counters["cpu_s_empty_pot"] = thirtyMinutes(state, 0, &none);
        state.counters["pieces_at_end"] = full;
    }
}
BENCHMARK(BM_ThirtyMinutesFullPot)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
