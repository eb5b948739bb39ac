// The maker's app wall from the main scene's header button against the fake app API host: its
// page address and area, a page shown again at once after its close, a failed page that keeps
// the wall open and loads again at the next opening, a scene change that builds it anew, and
// the display sizes its page follows.
#include <cstdlib>

#include "ads/Appjisha.h"
#include "ads/NativeWebViewPackage.h"
#include "ads/common/AdAppJisha.h"
#include "runtime/platform/WebView.h"
#include "runtime/platform/WebViewPanel.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"

namespace {

using Fault = FakeServer::Fault;

class AdsAppWallTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        rt::seedRandom(7);
    }
    // The header's wall button, as the player taps it.
    // Returns on the step the wall opens: its page, asked for in that step, cannot be in yet.
    void openWall() {
        stagewalk::tap(stagewalk::find(scene(), "header/jishaWallButton/dummy"));
        for (int i = 0; i < 3 && !ad()->isShownJishaWall(); ++i) step();
        ASSERT_NE(wall(), nullptr);
        ASSERT_TRUE(ad()->isShownJishaWall());
    }
    void closeWall() {
        const rt::Point p = stagewalk::centre(part("button_close"));
        rt::PointerInput::get().press(p.x, p.y);
        EXPECT_FALSE(ad()->isShownJishaWall()) << "closed as its button goes down";
        rt::PointerInput::get().release(p.x, p.y);
        step();
    }
    bool shown() {
        return runUntil([&] { return wall()->stat == Appjisha::STAT_SHOWN; });
    }
    Appjisha* wall() { return ad()->jishaWall(); }
    rt::DisplayObject* part(const std::string& path) { return stagewalk::find(wall(), path); }
    rt::WebView* view() { return wall()->adAppJisha->webView->webView(); }
    std::vector<FakeServer::Request> asked() {
        return host.server.requestsTo(FakeServer::WALL_PAGE);
    }
    static std::string xramOf(const FakeServer::Request& r) { return r.get("xram"); }

    FakeAdHost host;
};

TEST_F(AdsAppWallTest, TheHeaderButtonOpensTheWallAndAClosedPageShowsAgainAtOnce) {
    enterGame();
    ad()->showFooter();
    openWall();
    EXPECT_TRUE(part("anim_loading")->visible()) << "loading";
    ASSERT_TRUE(shown());
    auto first = asked();
    ASSERT_EQ(first.size(), 1u);
    const std::string want = FakeServer::WALL_PAGE +
                             "?app_id=182&v_no=1.0.0&width=620&height=1000&airVer=33"
                             "&platform=native&xram=";
    EXPECT_EQ(first[0].target.rfind(want, 0), 0u) << first[0].target;
    EXPECT_FALSE(part("anim_loading")->visible());
    // The page area and the view over it; the pictures and the close button around.
    const rt::Rect area = part("mc_in")->getBounds(&rt::Runtime::get().stage());
    EXPECT_EQ((std::vector<double>{area.x, area.y, area.width, area.height}),
              (std::vector<double>{10, 110, 620, 1000}));
    ASSERT_NE(view()->panel(), nullptr);
    EXPECT_EQ(view()->panel()->titleLine()->text(), FakeServer::WALL_TITLE);
    EXPECT_EQ(view()->panel()->linkLines().size(), 4u);
    for (const char* holder : {"mc_haikei", "mc_moji", "button_close"})
        EXPECT_GT(stagewalk::find(wall(), holder)->getBounds(wall()).width, 0) << holder;
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), wall()) << "over the game";
    shootStage("ads_app_wall");

    // Closed by its button it stays on the root, parked, and keeps its page.
    closeWall();
    EXPECT_EQ(wall()->parent(), root.get());
    EXPECT_EQ(wall()->x(), Appjisha::PARKED);
    EXPECT_EQ(view()->panel(), nullptr);
    // Opened again in the same visit: nothing loads and no loading shows.
    openWall();
    EXPECT_EQ(wall()->stat, Appjisha::STAT_SHOWN);
    EXPECT_FALSE(part("anim_loading")->visible());
    EXPECT_NE(view()->panel(), nullptr);
    runUntilIdle(true);
    EXPECT_EQ(asked().size(), 1u);

    // After a scene change the next opening builds a new wall and loads again.
    sc()->toScene(sceneClass<MainScene>());
    EXPECT_EQ(ad()->jishaWall(), nullptr) << "dropped by the scene change";
    for (int i = 0; i < 400 && !sc()->getStartScene(); ++i) step();
    step(30);
    openWall();
    ASSERT_TRUE(shown());
    ASSERT_EQ(asked().size(), 2u);
}

TEST_F(AdsAppWallTest, AFailedPageLeavesTheWallOpenAndTheNextOpeningLoadsAgain) {
    host.server.setFault(FakeServer::WALL_PAGE, Fault::NOT_FOUND);
    enterGame();
    openWall();
    ASSERT_TRUE(runUntil([&] { return wall()->stat == Appjisha::STAT_FAILED; }));
    EXPECT_TRUE(ad()->isShownJishaWall()) << "open, without a page";
    EXPECT_TRUE(part("anim_loading")->visible());
    EXPECT_TRUE(dynamic_cast<rt::Clip*>(part("anim_loading"))->isPlaying());
    EXPECT_EQ(wall()->x(), 0);
    EXPECT_EQ(view()->panel(), nullptr);
    shootStage("ads_app_wall_failed");
    closeWall();
    host.server.clearFaults();
    openWall();
    ASSERT_TRUE(shown());
    auto loads = asked();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(xramOf(loads[0]), xramOf(loads[1])) << "a new number for the new load";
}

TEST_F(AdsAppWallTest, APageThatPassesAfterTheCloseShowsAtTheNextOpening) {
    host.server.setSlowMs(300);
    host.server.setFault(FakeServer::WALL_PAGE, Fault::SLOW);
    enterGame();
    openWall();
    closeWall();
    ASSERT_TRUE(runUntil([&] { return wall()->adAppJisha->compFlg == 1; }));
    EXPECT_EQ(view()->panel(), nullptr) << "not shown while closed";
    openWall();
    EXPECT_EQ(wall()->stat, Appjisha::STAT_SHOWN) << "at once";
    EXPECT_NE(view()->panel(), nullptr);
    EXPECT_EQ(asked().size(), 1u);
}

TEST_F(AdsAppWallTest, ThePageFollowsTheDisplayWithItsHeightCapped) {
    struct Case {
        const char* what;
        rt::DeviceProfile profile;
        std::vector<double> area;
        const char* width;
        const char* height;
    };
    rt::DeviceProfile tablet = rt::DeviceProfile::android();
    tablet.model = "Tablet";
    tablet.screenWidth = 1536;
    tablet.screenHeight = 2048;
    const Case cases[] = {
        // 1179 x 2556 gives a display 1387 high, capped at 1280.
        {"a tall phone", rt::DeviceProfile::ios(), {10, 30, 620, 1160}, "620", "1160"},
        // 3:4 gives a display 840 wide; the address keeps 620.
        {"a wide tablet", tablet, {-90, 110, 820, 1000}, "620", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(true);
        host.server.clearRequests();
        useProfile(c.profile);
        enterGame();
        ad()->showJishaWall();
        ASSERT_TRUE(shown());
        const rt::Rect area = part("mc_in")->getBounds(&rt::Runtime::get().stage());
        const std::vector<double> got{area.x, area.y, area.width, area.height};
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.area[i], 1e-6) << i;
        ASSERT_EQ(asked().size(), 1u);
        EXPECT_EQ(asked()[0].get("width"), c.width);
        EXPECT_EQ(asked()[0].get("height"), c.height);
        EXPECT_EQ(wall()->adAppJisha->rect.width, c.area[2]);
        EXPECT_EQ(wall()->adAppJisha->rect.height, c.area[3]);
    }
}

}  // namespace
