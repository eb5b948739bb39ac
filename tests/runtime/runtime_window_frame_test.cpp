/*
 * Opens a real window and checks that its picture, its redraws and its handling of SDL events
 * match what the stage expects. The fixture starts SDL video, opens the window on the stage and
 * takes both down in reverse order. The drawing tests read pixels back or count presented frames,
 * while the input tests fill in SDL_Event values by hand, pass them to a WindowDriver and record
 * what reaches the stage. The driver's handle returns true to carry on and false once the window
 * is to close.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/StageImage.h"
#include "runtime/backend/sdl/DriverAllocations.h"
#include "runtime/backend/sdl/SdlWindow.h"
#include "runtime/backend/sdl/WindowDriver.h"
#include "runtime/display/Clip.h"
#include "runtime/input/PointerInput.h"
#include "runtime/platform/Lifecycle.h"
#include "support/RuntimeFixture.h"
#include "support/WindowExposures.h"

using namespace rt;

namespace {

// The pixel checks rest on these numbers: a blue card filling 640 by 1120 and a yellow spot that
// travels 440 across and 700 down between frame 1 and frame 10. Change a colour or a key here and
// the expected values below must follow.
const char* kLib = R"({"symbols": {
  "Card": {"frames": 10, "children": [
     {"name": "back", "shape": [["fill", "#3366cc"], ["rect", 0, 0, 640, 1120]]},
     {"name": "spot", "shape": [["fill", "#ffcc00"], ["circle", 0, 0, 80]],
      "x": 100, "y": 200, "tween": true, "keys": [{"f": 10, "x": 540, "y": 900}]}
  ]}
}})";

// A real window on the X server the tests run with (the test script's virtual display): SDL's
// off-screen stand-in would pass these tests without showing anything.
class RuntimeWindowFrameTest : public RuntimeFixture {
  protected:
    // The display drivers' own allocations, from video start to video end, are not ours.
    DriverAllocations drivers;
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Lifecycle and pointer state are shared by the whole process, so what an earlier test
        // left is cleared before the window opens.
        Lifecycle::reset();
        PointerInput::get().reset();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0)
            << "no display (run the tests through scripts/test.sh): " << SDL_GetError();
        // Set once video has started. A failed ASSERT leaves SetUp early but TearDown still runs,
        // and the flag keeps it from quitting a subsystem that did not start.
        videoUp = true;
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        exposures = std::make_unique<WindowExposures>();
        std::string error;
        ASSERT_TRUE(window.open("Pelmora test", Runtime::get().stage(), 1120, &error)) << error;
        window.syncSize(Runtime::get().stage());
    }
    void TearDown() override {
        // The reverse of SetUp: the exposure watcher goes first, then the window, and video last,
        // since SDL windows cannot outlive the video subsystem.
        exposures.reset();
        window.close();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Lifecycle::reset();
    }
    SdlWindow window;
    bool videoUp = false;
    std::unique_ptr<WindowExposures> exposures;
};

// Pixels whose colour differs at all.
int differing(const BitmapData& a, const BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.getPixel32(x, y) & 0xFFFFFF) != (b.getPixel32(x, y) & 0xFFFFFF);
    return n;
}

}  // namespace

TEST_F(RuntimeWindowFrameTest, ShowsTheFrameTheHeadlessScreenshotShows) {
    load(kLib);
    Stage& stage = Runtime::get().stage();
    stage.addChild(Library::get().create("Card"));
    frame(5);

    window.draw(stage);
    // Read between draw and present, because SDL does not keep the back buffer's content once it
    // has been presented.
    BitmapDataPtr shown = window.readPixels();
    window.present();
    ASSERT_TRUE(shown);
    // The headless screenshot is drawn at the design size; a window of another size (a small
    // display) is compared with the same frame drawn at its size.
    BitmapDataPtr expected;
    if (shown->width() == stage.designWidth() && shown->height() == stage.designHeight()) {
        stage.setWindowSize(stage.designWidth(), stage.designHeight());
        expected = StageImage::render(stage, stage.designWidth(), stage.designHeight());
    } else {
        expected = StageImage::render(stage, shown->width(), shown->height());
    }
    EXPECT_EQ(differing(*shown, *expected), 0);
    // Exactly the same picture, and not a blank one: the card's blue at the lower left, the
    // moving spot at its place.
    std::uint32_t corner = shown->getPixel32(shown->width() / 20, shown->height() * 9 / 10);
    EXPECT_EQ(corner & 0xFFFFFF, 0x3366CCu) << std::hex << corner;
    Rect view = stage.visibleRect();
    // To get from stage units to window pixels, subtract the visible origin and multiply by this
    // scale; one factor serves both axes.
    double scale = shown->width() / view.width;
    // Ten frames make nine steps, and frame 6 is five steps in: 100 + 440 * 5 / 9 is about 344.4,
    // and 200 + 700 * 5 / 9 about 588.9. The 9.0 keeps the division from being cut to whole
    // numbers.
    double spotX = 100 + 440 * 5 / 9.0, spotY = 200 + 700 * 5 / 9.0;  // frame 6 of 10
    std::uint32_t spot =
        shown->getPixel32(int((spotX - view.x) * scale), int((spotY - view.y) * scale));
    EXPECT_EQ(spot & 0xFFFFFF, 0xFFCC00u) << std::hex << spot;
}

TEST_F(RuntimeWindowFrameTest, AStillFrameIsDrawnOnceAndEachChangeOnceMore) {
    load(kLib);
    Stage& stage = Runtime::get().stage();
    auto card = Library::get().create("Card");
    stage.addChild(card);
    auto clip = std::dynamic_pointer_cast<Clip>(card);
    ASSERT_TRUE(clip);
    clip->stop();
    WindowDriver driver(window);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Slightly more than a thirtieth of a second, so that rounding cannot leave a step
            // short of its tick. Over 30 steps the surplus is 15 ms, less than one further tick.
            Runtime::get().advanceTime(1000.0 / 30 + 0.5);
            ASSERT_TRUE(driver.step(false));
        }
    };
    steps(1);
    EXPECT_EQ(driver.presented(), 1u);
    // A new window's exposure causes a redraw of its own. It has to be over before the base count
    // is read, or it would fall into one of the counts below.
    ASSERT_TRUE(exposures->awaitExposed([&] { return driver.step(false); }))
        << "the desktop never exposed the new window";
    // Later counts are relative to this one, as the number of frames drawn up to here depends on
    // the desktop.
    const std::uint64_t base = driver.presented();
    steps(30);  // a second of ticks on a still stage
    EXPECT_EQ(driver.presented(), base);
    clip->play();  // the spot moves: every tick is a new frame
    steps(3);
    EXPECT_EQ(driver.presented(), base + 3);
    clip->stop();
    steps(3);
    EXPECT_EQ(driver.presented(), base + 3);
    // The desktop asks for the window's pixels again (uncovered): drawn once more.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window.id();
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    driver.handle(e);
    // Two steps but one more frame: the request is met once and then forgotten.
    steps(2);
    EXPECT_EQ(driver.presented(), base + 4);
}

TEST_F(RuntimeWindowFrameTest, AnOpenGlThatDrawsInSoftwareGivesWayToSdlsSoftwareRenderer) {
    // The word Mesa decides nothing by itself, as it begins a name in both lists.
    for (const char* gl :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa X11 swrast"})
        EXPECT_TRUE(SdlWindow::isSoftwareGl(gl)) << gl;
    for (const char* gl : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600",
                           "NVIDIA GeForce RTX 3060/PCIe/SSE2"})
        EXPECT_FALSE(SdlWindow::isSoftwareGl(gl)) << gl;
    // The virtual display's OpenGL is Mesa's software one (or none at all).
    EXPECT_EQ(window.rendererName(), "software");
}

TEST_F(RuntimeWindowFrameTest, MouseBecomesSingleTouchPointsInStageUnits) {
    Stage& stage = Runtime::get().stage();
    std::vector<std::string> seen;
    // The listener copies the pointer to the type, since the loop variable is gone by the time an
    // event arrives.
    for (auto* type : {&MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_MOVE, &MouseEvent::MOUSE_UP})
        stage.addEventListener(*type, [&seen, type](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            seen.push_back(*type + " " + std::to_string(int(std::lround(m.stageX()))) + "," +
                           std::to_string(int(std::lround(m.stageY()))));
        });
    WindowDriver driver(window);
    int ww, wh;
    SDL_GetWindowSize(SDL_GetWindowFromID(window.id()), &ww, &wh);
    // The middle of the window maps to the middle of 640 by 1120 whatever the window's size. The
    // tolerance of one unit covers the halves being rounded down.
    Point centre = window.toStage(stage, ww / 2, wh / 2);
    EXPECT_NEAR(centre.x, 320, 1);
    EXPECT_NEAR(centre.y, 560, 1);

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // hovering is no touch
    e.motion.windowID = window.id();
    e.motion.x = ww / 2;
    e.motion.y = wh / 2;
    driver.handle(e);
    // SDL_Event is a union, so it is zeroed between kinds; otherwise fields of the last event
    // would show through in the next.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;  // other buttons neither
    driver.handle(e);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 0;
    e.button.y = 0;
    driver.handle(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    // The held left button in the state mask sets this motion apart from the hover above, and it
    // reaches the stage as a mouseMove.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = ww / 2;
    e.motion.y = wh / 2;
    driver.handle(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    // The far edge, one past the last pixel, which maps to the right and bottom of the visible
    // area.
    e.button.x = ww;
    e.button.y = wh;
    driver.handle(e);
    Rect view = stage.visibleRect();
    // The corners are taken from visibleRect and not written as numbers, because the visible area
    // depends on the window's shape.
    std::string downAt =
        std::to_string(int(std::lround(view.x))) + "," + std::to_string(int(std::lround(view.y)));
    std::string upAt = std::to_string(int(std::lround(view.right()))) + "," +
                       std::to_string(int(std::lround(view.bottom())));
    std::string moveAt = std::to_string(int(std::lround(centre.x))) + "," +
                         std::to_string(int(std::lround(centre.y)));
    // The exact list also proves that the hover and the right button left no event.
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown " + downAt, "mouseMove " + moveAt,
                                              "mouseUp " + upAt}));
}

TEST_F(RuntimeWindowFrameTest, MinimiseRestoreAndCloseAreLifecycleEvents) {
    Stage& stage = Runtime::get().stage();
    std::vector<std::string> seen;
    for (auto* type : {&Event::ACTIVATE, &Event::DEACTIVATE, &Event::EXITING})
        stage.addEventListener(*type, [&seen, type](Event&) { seen.push_back(*type); });
    WindowDriver driver(window);
    // Passes on the result of handle, so each check below also tells whether the window would stay
    // open.
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window.id();
        e.window.event = what;
        return driver.handle(e);
    };
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_RESTORED));  // not minimised: nothing
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_MINIMIZED));   // once
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // focus is not a suspension
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(windowEvent(SDL_WINDOWEVENT_CLOSE));
    // Six window events give three stage events. The driver remembers whether it is minimised, so
    // a repeated minimise and a restore without one add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
}

TEST_F(RuntimeWindowFrameTest, CtrlQAndCtrlWCloseTheWindowAndNoOtherKeyDoes) {
    Stage& stage = Runtime::get().stage();
    int exiting = 0;
    stage.addEventListener(Event::EXITING, [&](Event&) { ++exiting; });
    struct Key {
        SDL_Keycode sym;
        Uint16 mod;
        bool closes;
    };
    // Either Ctrl key counts and Shift may be held with it, but Alt or the GUI key beside Ctrl
    // turns the shortcut off.
    const Key keys[] = {
        {SDLK_q, KMOD_LCTRL, true},
        {SDLK_w, KMOD_RCTRL, true},
        {SDLK_q, KMOD_LCTRL | KMOD_LSHIFT, true},
        {SDLK_q, KMOD_NONE, false},
        {SDLK_w, KMOD_LSHIFT, false},
        {SDLK_q, KMOD_LCTRL | KMOD_LALT, false},
        {SDLK_w, KMOD_LCTRL | KMOD_LGUI, false},
        {SDLK_e, KMOD_LCTRL, false},
        {SDLK_ESCAPE, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false},
    };
    for (const Key& k : keys) {
        // Each key gets a new driver and a zeroed counter, so a close in one row cannot carry over
        // to the next.
        WindowDriver driver(window);
        exiting = 0;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window.id();
        e.key.keysym.sym = k.sym;
        e.key.keysym.mod = k.mod;
        EXPECT_EQ(driver.handle(e), !k.closes) << SDL_GetKeyName(k.sym) << " " << k.mod;
        EXPECT_EQ(exiting, k.closes ? 1 : 0) << SDL_GetKeyName(k.sym) << " " << k.mod;
        // The key and modifiers stay as they were, so even the release of a closing combination
        // has to return true.
        e.type = SDL_KEYUP;  // letting go does nothing
        EXPECT_TRUE(driver.handle(e));
    }
}
