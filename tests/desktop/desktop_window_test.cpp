// The game in its real window on a virtual display of the test's own, looked at and used through
// the X server as a user would: what the default window shows after the title, and its keys.
#include "support/DesktopFixture.h"
#include "support/GoldenRun.h"
#include "support/PastTutorials.h"
#include "support/XDisplay.h"

class DesktopWindowTest : public DesktopFixture {
  protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_TRUE(x.open());
    }

    // The program's window once it is shown, and its title screen up.
    Window started(ProgramProcess& window) {
        Window w = 0;
        window.env("DISPLAY", x.name());
        if (!window.start()) return 0;
        waitFor([&] {
            auto found = x.windowsTitled("Pelmora");
            w = found.empty() ? 0 : found.front();
            return w != 0;
        });
        waitFor([&] { return window.err().find("initAfterOptIn") != std::string::npos; });
        return w;
    }

    // Past the title as a new player goes: a click on its start button skips the intro, the
    // next one starts the game (the button lies at 320, 820 of the stage). One click at a time,
    // until the game has started.
    bool intoThePot(ProgramProcess& window, Window w) {
        if (!waitFor(
                [&] { return window.err().find("次のシーン: TitleScene") != std::string::npos; }))
            return false;
        const XDisplay::Geometry g = x.geometry(w);
        const double scale = std::min(g.width / 640.0, g.height / 1120.0);
        const int bx = int(g.width / 2.0), by = int(g.height / 2.0 + (820 - 560) * scale);
        auto started = [&] {
            return window.err().find("次のシーン: MainScene") != std::string::npos;
        };
        for (int i = 0; i < 8 && !started(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            if (!started()) x.click(w, bx, by);
        }
        return waitFor(started, 3000);
    }

    XDisplay x;
};

namespace {

// Pixels of a picture's area that are near black: what a square left unpainted shows.
int nearBlack(const rt::BitmapData& p, const rt::Rect& area) {
    int n = 0;
    for (int y = int(area.y); y < int(area.bottom()); ++y)
        for (int x = int(area.x); x < int(area.right()); ++x) {
            const std::uint32_t c = p.getPixel32(x, y);
            n += ((c >> 16) & 0xFF) < 40 && ((c >> 8) & 0xFF) < 40 && (c & 0xFF) < 40;
        }
    return n;
}

}  // namespace

TEST_F(DesktopWindowTest, TheDefaultWindowAfterTheTitleShowsWhatAHeadlessScreenshotOfItsSizeShows) {
    // The same start headless, in a window of the default size: the pot some four seconds after
    // the start button.
    writeFile(folder + "/start.script",
              "70 tap 320 820\n72 tap 320 820\n200 screenshot " + folder + "/headless.png\n");
    ProgramProcess headless({"--headless", "--storage", folder + "/h", "--script",
                             folder + "/start.script", "--window-size", "480x840"});
    ASSERT_EQ(headless.run(), 0) << headless.err();
    const auto expected = rt::BitmapData::loadPng(folder + "/headless.png");
    ASSERT_TRUE(expected);

    ProgramProcess window({"--storage", folder + "/w"});
    const Window w = started(window);
    ASSERT_NE(w, 0u) << window.err();
    const XDisplay::Geometry g = x.geometry(w);
    ASSERT_EQ(g.width, 480);
    ASSERT_EQ(g.height, 840);
    ASSERT_TRUE(intoThePot(window, w)) << window.err();
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    const auto shown = x.pixels(w);
    ASSERT_TRUE(shown);
    shown->savePng(std::string(PELMORA_BUILD_DIR) + "/desktop-window-480x840.png");
    window.signal(SIGTERM);
    EXPECT_EQ(window.wait(), 0) << window.err();

    // The dish and the pieces on it (stage 208-432 x 828-1024) at the scale 0.75: no square
    // behind a piece, as the headless picture has none.
    const rt::Rect dish{208 * 0.75, 828 * 0.75, 224 * 0.75, 196 * 0.75};
    EXPECT_EQ(nearBlack(*expected, dish), 0);
    EXPECT_LE(nearBlack(*shown, dish), 20);
    // And the window is the picture of the same scene: only what moves on its own (the radish,
    // the pointing hand) differs.
    const PixelDifference d = pixelDifferences(*expected, *shown, 3);
    EXPECT_LT(d.count, 480 * 840 / 50) << "within x " << d.box.x << "-" << d.box.right();
}

TEST_F(DesktopWindowTest, CtrlQClosesTheWindowAsItsCloseButtonDoesSavingAndEndingWell) {
    const std::string save = folder + "/save";
    ASSERT_TRUE(seedPlayedSave(save));
    const double playedBefore =
        std::stod(savedValue(save + "/pelmoraDB.db", "System.PlayTimeSec").value_or("0"));

    ProgramProcess window({"--storage", save});
    const Window w = started(window);
    ASSERT_NE(w, 0u) << window.err();
    ASSERT_TRUE(intoThePot(window, w)) << window.err();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    x.keys(w, {XK_Control_L, XK_q});
    ASSERT_TRUE(waitFor([&] { return window.ended(); }, 5000)) << "still open";
    EXPECT_EQ(window.wait(), 0) << window.err();
    EXPECT_EQ(window.err().find("<ERROR>"), std::string::npos) << window.err();
    // Its exit saved the time played in the window, and the pot as it was.
    EXPECT_GE(std::stod(savedValue(save + "/pelmoraDB.db", "System.PlayTimeSec").value_or("0")),
              playedBefore + 2);
    EXPECT_EQ(savedPieces(save + "/pelmoraDB.db"), 3);
}
