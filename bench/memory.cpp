// The heap of the main scene over a long run of the busy pot: 100,000 frames (or
// PELMORA_MEMORY_FRAMES), without rendering and with every frame rendered. The heap in use
// (malloc's own count) is read every 10,000 frames after a warm-up of as many; reported are the
// heap after the warm-up (the run's baseline), its trend after it in bytes per frame (least
// squares over the readings) and the readings' spread. A list that is never trimmed shows as steady
// growth in steps that double. The pot rests for 300 frames before each reading, as a player's pot
// now and then does.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "BusyPot.h"

namespace {

using bench::BusyPot;

double heapInUse() {
    return double(mallinfo2().uordblks);
}

void run(benchmark::State& state, bool render) {
    const char* env = std::getenv("PELMORA_MEMORY_FRAMES");
    const int frames = env ? std::max(20000, std::atoi(env)) : 100000;
    constexpr int kEvery = 10000;
    for (auto _ : state) {
        BusyPot g;
        // Levels stay low, so the pictures of the levels reached are loaded (and cached, as
        // they are meant to be) in the warm-up: what grows after it is no cache filling.
        g.levelCap = 12;
        if (!g.boot()) {
            state.SkipWithError("the game did not reach the main scene");
            return;
        }
        std::vector<std::pair<double, double>> readings;  // frame, heap in use
        for (int i = 1; i <= frames; ++i) {
            // The pot rests now and then, as a player's pot does (its combo counters go then).
            const int phase = i % kEvery;
            const bool resting = phase == 0 || phase > kEvery - 300;
            if (!resting) g.keepBusy();
            g.step();
            g.hud();
            if (render)
                rt::Renderer::renderStage(rt::Runtime::get().stage(), g.target,
                                          {0, 0, rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT});
            if (phase == 0) readings.push_back({double(i), heapInUse()});
        }
        // The trend of the readings after the warm-up (least squares), and their spread.
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, low = 1e300, high = 0;
        for (std::size_t k = 1; k < readings.size(); ++k) {
            const auto [x, y] = readings[k];
            n += 1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        state.counters["heap_after_warmup"] = readings.empty() ? 0 : readings.front().second;
        state.counters["bytes_per_frame"] = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0;
        state.counters["spread_bytes"] = high - low;
        state.counters["frames"] = frames;
    }
}

void BM_HeapOverFrames(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_HeapOverFrames)->Iterations(1)->Unit(benchmark::kSecond);

void BM_HeapOverRenderedFrames(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_HeapOverRenderedFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
