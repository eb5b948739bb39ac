// The real game in a window on the test display (the test script's virtual X server): once the
// title's intro is over, the still title costs its ticks and (almost) no frames, and a change
// shows on the very next one.
#include <SDL.h>

#include <memory>

#include "runtime/backend/sdl/DriverAllocations.h"
#include "runtime/backend/sdl/SdlWindow.h"
#include "runtime/backend/sdl/WindowDriver.h"
#include "support/AppFixture.h"
#include "support/WindowExposures.h"

namespace {

class AppTitleWindowTest : public AppFixture {
  protected:
    // The display drivers' own allocations, from video start to video end, are not ours.
    rt::DriverAllocations drivers;
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0)
            << "no display (run the tests through scripts/test.sh): " << SDL_GetError();
        videoUp = true;
        exposures = std::make_unique<WindowExposures>();
        std::string error;
        ASSERT_TRUE(window.open("Pelmora test", rt::Runtime::get().stage(), 840, &error)) << error;
        window.syncSize(rt::Runtime::get().stage());
    }
    void TearDown() override {
        exposures.reset();
        window.close();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        AppFixture::TearDown();
    }
    rt::SdlWindow window;
    bool videoUp = false;
    std::unique_ptr<WindowExposures> exposures;
};

}  // namespace

TEST_F(AppTitleWindowTest, TheStillTitlePresentsAlmostNothingAndAChangeAtOnce) {
    boot();
    rt::WindowDriver driver(window);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rt::Runtime::get().advanceTime(1000.0 / 30 + 0.5);
            ASSERT_TRUE(driver.step(false));
        }
    };
    for (int i = 0; i < 400 && !sc()->getStartScene(); ++i) steps(1);
    ASSERT_EQ(startedName(), "TitleScene");
    steps(150);  // the intro brings the buttons in (and the ad without a host has failed)
    ASSERT_TRUE(exposures->awaitExposed([&] { return driver.step(false); }))
        << "the desktop never exposed the new window";
    const std::uint64_t base = driver.presented();
    steps(90);  // three seconds at rest
    EXPECT_LT(driver.presented() - base, 2u * 3) << "fewer than 2 frames a second";
    EXPECT_EQ(driver.presented(), base) << "the still title is drawn no more";
    // Whatever changes in view is shown on the next frame, and once.
    const std::uint64_t still = driver.presented();
    root->setAlpha(0.5);
    steps(1);
    EXPECT_EQ(driver.presented(), still + 1);
    steps(5);
    EXPECT_EQ(driver.presented(), still + 1);
    root->setAlpha(1);
    steps(1);
    EXPECT_EQ(driver.presented(), still + 2);
}
