// The real `pelmora` in its window, resting on its title screen: the CPU it takes over a stretch
// of wall-clock time (20 s unless PELMORA_IDLE_SECONDS says otherwise), as a fraction of one
// core, at the window's own size and at 1200 x 1300. Run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x1400x24" ./build/bench_idle
// PELMORA_PROGRAM=PATH measures another build of the program.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/XWindows.h"

extern char** environ;

namespace {

// User and system CPU of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold spaces) in its parentheses.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void idleTitle(benchmark::State& state, int width, int height) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    const double seconds =
        std::getenv("PELMORA_IDLE_SECONDS") ? std::atof(std::getenv("PELMORA_IDLE_SECONDS")) : 20.0;
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-idle-XXXXXX").string();
    const std::string storage = mkdtemp(pattern.data());
    std::string program =
        std::getenv("PELMORA_PROGRAM") ? std::getenv("PELMORA_PROGRAM") : PELMORA_PROGRAM;
    std::string storageFlag = "--storage";
    std::string storageDir = storage;
    char* argv[] = {program.data(), storageFlag.data(), storageDir.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        state.SkipWithError("cannot start pelmora");
        return;
    }
    posix_spawn_file_actions_destroy(&actions);

    Display* d = XOpenDisplay(nullptr);
    Window w = 0;
    for (int i = 0; i < 200 && d; ++i) {
        if (auto found = windowsTitled(d, "Pelmora"); !found.empty()) {
            w = found[0];
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (w && width > 0) {
        XResizeWindow(d, w, unsigned(width), unsigned(height));
        XFlush(d);
    }
    XWindowAttributes attributes{};
    // The title's intro brings its button in; after it the screen stands still.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    if (w) XGetWindowAttributes(d, w, &attributes);

    for (auto _ : state) {
        const double cpu0 = cpuSeconds(pid);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["cpu_fraction_of_core"] = (cpuSeconds(pid) - cpu0) / wall;
        state.counters["seconds"] = wall;
    }
    state.counters["window_width"] = attributes.width;
    state.counters["window_height"] = attributes.height;
    if (d) XCloseDisplay(d);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
}

void BM_IdleTitleWindow(benchmark::State& state) {
    idleTitle(state, 0, 0);
}
BENCHMARK(BM_IdleTitleWindow)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleTitleWindow_1200x1300(benchmark::State& state) {
    idleTitle(state, 1200, 1300);
}
BENCHMARK(BM_IdleTitleWindow_1200x1300)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
