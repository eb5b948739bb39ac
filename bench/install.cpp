// The install check at start: every picture of the library's bitmap families and the eight
// data tables of the build's asset folder, next to the library load that comes before it.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Boot.h"
#include "runtime/library/Library.h"
#include "runtime/platform/Paths.h"

namespace {

bool loadLibrary() {
    std::string error;
    rt::Library::get().clear();
    return rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &error);
}

void BM_LibraryLoad(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadLibrary());
}
BENCHMARK(BM_LibraryLoad)->Unit(benchmark::kMillisecond);

void BM_CheckBitmaps(benchmark::State& state) {
    if (!loadLibrary()) state.SkipWithError("the library does not load");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(rt::Library::get().checkBitmaps(&error));
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_CheckBitmaps)->Unit(benchmark::kMillisecond);

void BM_CheckTables(benchmark::State& state) {
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(pelmoraTablesWhole(&error));
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_CheckTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
