#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/headless/HeadlessDriver.h"
#include "runtime/backend/headless/Script.h"
#include "runtime/backend/sdl/DriverAllocations.h"
#include "runtime/backend/sdl/SdlAudio.h"
#include "runtime/backend/sdl/SdlWindow.h"
#include "runtime/backend/sdl/WindowDriver.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Random.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/DeviceProfile.h"
#include "runtime/platform/Lifecycle.h"
#include "runtime/platform/Paths.h"
#include "util/Log.h"

namespace {

const char* kName = "pelmora";
// The window's default height; the width follows the stage's proportions (480 x 840).
constexpr int kWindowHeight = 840;

int runHeadless(const rt::LaunchOptions& options, rt::Script script, int fps) {
    int frames = 1;
    if (options.frames)
        frames = *options.frames;
    else if (!script.commands.empty())
        frames = script.commands.back().frame;
    pelmoraBoot();
    rt::HeadlessDriver driver(std::move(script), frames, fps);
    return driver.run();
}

int runWindow() {
    bool videoUp = false;
    {
        rt::DriverAllocations drivers;
        videoUp = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!videoUp) {
        Log::logError(kName, std::string("no window: ") + SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        rt::Stage& stage = rt::Runtime::get().stage();
        rt::SdlWindow window;
        std::string error;
        if (!window.open("Pelmora", stage, kWindowHeight, &error)) {
            Log::logError(kName, "no window: " + error);
            window.close();
            SDL_Quit();
            return 1;
        }
        window.syncSize(stage);
        rt::SdlAudio audio;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !audio.open(&error))
            Log::logWarning(kName, std::string("no sound: ") + SDL_GetError());
        pelmoraBoot();
        code = rt::WindowDriver(window).run();
    }
    SDL_Quit();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    rt::LaunchOptions options;
    std::string error;
    if (!rt::LaunchOptions::parse({argv + 1, argv + argc}, options, &error)) {
        Log::logError(kName, error);
        std::fputs(rt::LaunchOptions::usage().c_str(), stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(rt::LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options.assets) rt::Paths::setAssetDir(*options.assets);
    if (options.storage) rt::Paths::setStorageDir(*options.storage);
    if (options.seed) rt::seedRandom(*options.seed);
    rt::DeviceProfile::setCurrent(rt::DeviceProfile::byName(options.platform));

    rt::Script script;
    if (options.script && !rt::Script::load(*options.script, script, &error)) {
        Log::logError(kName, error);
        return 1;
    }
    if (options.headless) rt::Clock::useVirtual(options.clockMs.value_or(rt::Clock::wallMs()));

    rt::Library& library = rt::Library::get();
    if (!library.loadDir(rt::Paths::assetDir() + "/library", &error)) {
        Log::logError(kName, error);
        return 1;
    }
    rt::Runtime::reset(library.stageWidth, library.stageHeight);
    rt::Stage& stage = rt::Runtime::get().stage();
    stage.setFrameRate(library.frameRate);
    stage.color = library.backgroundColor;
    const rt::DeviceProfile& device = rt::DeviceProfile::current();
    stage.fullScreenWidth = device.screenWidth;
    stage.fullScreenHeight = device.screenHeight;
    rt::Lifecycle::reset();

    if (options.headless) {
        stage.setWindowSize(stage.designWidth(), stage.designHeight());
        return runHeadless(options, std::move(script), library.frameRate);
    }
    return runWindow();
}
