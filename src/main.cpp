#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/headless/HeadlessDriver.h"
#include "runtime/backend/headless/Script.h"
#include "runtime/backend/sdl/DriverAllocations.h"
#include "runtime/backend/sdl/MessageDialog.h"
#include "runtime/backend/sdl/SdlAudio.h"
#include "runtime/backend/sdl/SdlWindow.h"
#include "runtime/backend/sdl/WindowDriver.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Random.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/AppIdentity.h"
#include "runtime/platform/DeviceProfile.h"
#include "runtime/platform/FolderLock.h"
#include "runtime/platform/Lifecycle.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Renderer.h"
#include "util/Log.h"

namespace {

const char* kName = "pelmora";
// The window's default height; the width follows the stage's proportions (480 x 840).
constexpr int kWindowHeight = 840;

// A headless run's storage when none is named: made fresh, removed at the end, so scripts
// never touch a player's save.
class TempFolder {
  public:
    bool make() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "pelmora-headless-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) return false;
        path_ = pattern;
        return true;
    }
    const std::string& path() const { return path_; }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

  private:
    std::string path_;
};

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

bool isSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The video drivers of the displays that are named (X11 first, as SDL prefers): others would
// find nothing, some saying so in lines of their own. A driver asked for by name (the
// console's, say) is left to SDL. False when no display is named.
bool chooseVideoDrivers() {
    if (isSet("SDL_VIDEODRIVER")) return true;
    std::string drivers;
    if (isSet("DISPLAY")) drivers = "x11";
    if (isSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

// SDL's stand-ins for a display draw for nobody; they run only when asked for by name.
bool isRealVideoDriver(const char* driver) {
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return !name.empty();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

int runWindow() {
    bool videoUp = false;
    if (chooseVideoDrivers()) {
        rt::DriverAllocations drivers;
        videoUp = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (videoUp && !isRealVideoDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        videoUp = false;
    }
    if (!videoUp) {
        Log::logError(kName,
                      "no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none "
                      "that works); to play without a window, run: pelmora --headless");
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
        if (auto icon = rt::Library::get().bitmap("pelmora_icon64")) window.setIcon(*icon);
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
    rt::AppIdentity::set(pelmoraIdentity());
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
    if (options.version) {
        std::fputs(rt::LaunchOptions::versionLine().c_str(), stdout);
        return 0;
    }
    if (const std::string bad = options.valueError(); !bad.empty()) {
        Log::logError(kName, bad);
        return 1;
    }
    if (options.assets) rt::Paths::setAssetDir(*options.assets);

    TempFolder temp;
    std::string storage;
    if (options.storage) {
        storage = *options.storage;
    } else if (options.headless) {
        if (!temp.make()) {
            Log::logError(kName, "cannot make a temporary storage folder; name one with --storage");
            return 1;
        }
        storage = temp.path();
    } else {
        std::string note;
        storage = rt::Paths::defaultStorageDir(&note);
        if (!note.empty()) Log::logWarning(kName, note);
    }
    rt::Paths::setStorageDir(storage);
    // The player's own save folder is private at every start, whatever an older version or
    // a copy left; a folder named with --storage may be one the user shares, so there only
    // the game's own files are made private (by the store and the lock).
    if (!options.storage && !options.headless) {
        const std::string failed = rt::Paths::makeOwnerOnly(storage);
        if (!failed.empty())
            Log::logWarning(kName, "cannot make the save folder private: " + failed);
    }
    rt::FolderLock lock;
    switch (lock.acquire(storage, &error)) {
        case rt::FolderLock::Result::Locked:
            break;
        case rt::FolderLock::Result::HeldElsewhere: {
            const std::string text = "another Pelmora is running on the save folder " + storage +
                                     "; close it first, or give this one another --storage";
            Log::logError(kName, text);
            // A copy started from the menu has no terminal to say it on.
            if (!options.headless && chooseVideoDrivers()) rt::MessageDialog::show("Pelmora", text);
            return 1;
        }
        case rt::FolderLock::Result::Failed:
            // The store reports the folder's trouble on screen; nobody else can share it.
            Log::logWarning(kName, "no lock on the save folder: " + error);
            break;
    }
    if (options.seed) rt::seedRandom(*options.seed);
    rt::Renderer::setPlain(rt::AppIdentity::current().setting("PLAIN_RENDER") == "1");
    rt::DeviceProfile::setCurrent(rt::DeviceProfile::byName(options.platform));

    rt::Script script;
    if (options.script && !rt::Script::load(*options.script, script, &error)) {
        Log::logError(kName, error);
        return 1;
    }
    if (options.headless) rt::Clock::useVirtual(options.clockMs.value_or(rt::Clock::wallMs()));

    rt::Library& library = rt::Library::get();
    // A broken install ends the start with one line, as a broken library does: without its
    // pictures or tables the game would play on with pieces and prices missing.
    if (!library.loadDir(rt::Paths::assetDir() + "/library", &error) ||
        !library.checkBitmaps(&error) || !pelmoraTablesWhole(&error)) {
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
        // A window of this size: the stage fitted to it as the real window fits it.
        const auto [w, h] =
            options.windowSize.value_or(std::pair{stage.designWidth(), stage.designHeight()});
        stage.setWindowSize(w, h);
        return runHeadless(options, std::move(script), library.frameRate);
    }
    return runWindow();
}
