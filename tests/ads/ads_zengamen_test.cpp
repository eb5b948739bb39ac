// The maker's own full-screen ad on the real root against the fake app API host: the title
// shows it for a page with a valid title, fails it silently otherwise, gives up on a slow
// answer after 3 s, and closes on the touch-down of its button once shown.
#include <cstdlib>

#include "ads/NativeWebViewPackage.h"
#include "ads/common/AdZengamen.h"
#include "runtime/platform/WebView.h"
#include "runtime/platform/WebViewPanel.h"
#include "scene/TitleScene.h"
#include "support/AdsAppFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"

namespace {

using Fault = FakeServer::Fault;

class AdsZengamenTest : public AdsAppFixture {
  protected:
    // Boots and waits for the title, whose start opens the ad.
    void bootToTitle() {
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        ASSERT_NE(zen(), nullptr);
        ASSERT_TRUE(ad()->isShownJishaZengamen()) << "loading, over the title";
    }
    // Runs as the host answers until the ad has its verdict.
    bool verdict() {
        return runUntil([&] { return zen()->stat != Zengamen::STAT_NONE; });
    }
    Zengamen* zen() { return ad()->jishaZengamen(); }
    rt::WebView* view() {
        auto* v = zen()->adZengamen->webView.get();
        return v ? v->webView() : nullptr;
    }
    rt::DisplayObject* part(const std::string& path) { return stagewalk::find(zen(), path); }
    rt::DisplayObject* closeButton() { return part("mc_adFrame/button_close"); }
    bool onRoot() { return zen()->parent() == root.get(); }
    static rt::DisplayObject* layer() {
        return rt::Runtime::get().stage().getChildByName(rt::WebView::LAYER_NAME);
    }
    TitleScene* title() { return dynamic_cast<TitleScene*>(sc()->getStartScene()); }
    std::string page(const std::string& title) {
        return "<html><head><title>" + title + "</title></head><body>x</body></html>";
    }
};

TEST_F(AdsZengamenTest, TheTitleShowsTheAdForAPageWithAValidTitle) {
    bootToTitle();
    EXPECT_EQ(ad()->zengamenCnt, 1);
    EXPECT_TRUE(part("anim_loading")->visible()) << "loading, the frame hidden";
    EXPECT_FALSE(part("mc_adFrame")->visible());
    ASSERT_TRUE(verdict());
    ASSERT_EQ(zen()->stat, Zengamen::STAT_SHOWN);

    // The page's address: the query in its order, each load with its own number.
    auto asked = host.server.requestsTo(FakeServer::ZENGAMEN_PAGE);
    ASSERT_EQ(asked.size(), 1u);
    const std::string want =
        FakeServer::ZENGAMEN_PAGE +
        "?app_id=182&d_h=1120&d_w=640&v_no=1.0.0&airVer=33&platform=native&xram=";
    ASSERT_EQ(asked[0].target.rfind(want, 0), 0u) << asked[0].target;
    const int xram = std::atoi(asked[0].target.substr(want.size()).c_str());
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 1000);
    EXPECT_EQ(zen()->adZengamen->adUrl_ram, host.server.host() + asked[0].target);

    // Shown: the frame with its button, the page at its rectangle over everything.
    EXPECT_TRUE(part("mc_adFrame")->visible());
    EXPECT_FALSE(part("anim_loading")->visible());
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), zen()) << "on top of the root";
    EXPECT_DOUBLE_EQ(part("mc_haikei")->alpha(), 0.6);
    ASSERT_NE(view()->panel(), nullptr);
    EXPECT_EQ(view()->panel()->titleLine()->text(), FakeServer::ZENGAMEN_TITLE);
    const rt::Rect at = view()->panel()->getBounds(&rt::Runtime::get().stage());
    EXPECT_EQ((std::vector<double>{at.x + 1, at.y + 1, at.width - 2, at.height - 2}),
              (std::vector<double>{80, 360, 480, 400}));
    EXPECT_EQ(rt::Runtime::get().stage().getChildAt(rt::Runtime::get().stage().numChildren() - 1),
              layer());
    shootStage("ads_zengamen");

    // It closes as its button goes down; the game under it takes taps again.
    const rt::Point p = stagewalk::centre(closeButton());
    rt::PointerInput::get().press(p.x, p.y);
    EXPECT_FALSE(ad()->isShownJishaZengamen());
    EXPECT_FALSE(onRoot());
    EXPECT_EQ(layer(), nullptr) << "the view parked off-screen";
    rt::PointerInput::get().release(p.x, p.y);
    step(60);
    tap(320, 820);
    step(2);
    tap(320, 820);
    for (int i = 0; i < 400 && startedName() != "MainScene"; ++i) step();
    EXPECT_EQ(startedName(), "MainScene");
    EXPECT_EQ(ad()->jishaZengamen(), nullptr) << "the scene change dropped it";
}

TEST_F(AdsZengamenTest, APageWithoutAValidTitleFailsSilently) {
    struct Case {
        const char* what;
        std::string body;  // "" for the host's own 404 page
    };
    const Case cases[] = {
        {"the host's 404 page", ""},
        {"a title naming the error", page("ページが見つかりません")},
        {"a title with Not anywhere", page("Service Not Available")},
        {"a title with 404 anywhere", page("Error 404")},
        {"an empty title", page("")},
        {"no title at all", "<html><body>nothing</body></html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(true);
        host.server.clearFaults();
        host.server.clearRequests();
        if (c.body.empty())
            host.server.setFault(FakeServer::ZENGAMEN_PAGE, Fault::NOT_FOUND);
        else
            host.server.setAnswer(FakeServer::ZENGAMEN_PAGE, c.body);
        bootToTitle();
        ASSERT_TRUE(verdict());
        EXPECT_EQ(zen()->stat, Zengamen::STAT_FAILED);
        EXPECT_FALSE(ad()->isShownJishaZengamen());
        EXPECT_FALSE(part("mc_adFrame")->visible()) << "never shown";
        EXPECT_EQ(zen()->x(), Zengamen::PARKED);
        // Parked means out of sight: its loading animation stopped and hidden, frame by frame.
        auto* loading = dynamic_cast<rt::Clip*>(part("anim_loading"));
        ASSERT_NE(loading, nullptr);
        const int at = loading->currentFrame();
        step(5);
        EXPECT_FALSE(loading->visible());
        EXPECT_FALSE(loading->isPlaying());
        EXPECT_EQ(loading->currentFrame(), at);
        EXPECT_EQ(layer(), nullptr);
        EXPECT_TRUE(linesFrom("[AdZengamen] <").empty()) << "silently";
        // The title under it takes its taps.
        step(10);
        tap(320, 820);
        step();
        EXPECT_EQ(title()->titleMC->currentFrame(), TitleScene::SKIP_FRAME);
        // Once failed, a start loads nothing and shows nothing.
        zen()->_start();
        settle();
        EXPECT_EQ(host.server.requestsTo(FakeServer::ZENGAMEN_PAGE).size(), 1u);
        EXPECT_FALSE(ad()->isShownJishaZengamen());
        EXPECT_EQ(zen()->x(), Zengamen::PARKED);
        EXPECT_FALSE(loading->visible());
        EXPECT_FALSE(loading->isPlaying());
    }
}

TEST_F(AdsZengamenTest, ASlowPageIsGivenUpAfterThreeSecondsAndIsOnlyMarkedWhenItComes) {
    host.server.setSlowMs(600);
    host.server.setFault(FakeServer::ZENGAMEN_PAGE, Fault::SLOW);
    bootToTitle();
    int stops = 0;
    zen()->setStopCallback([&](int flg) {
        EXPECT_EQ(flg, 0);
        ++stops;
    });
    // While it loads it covers the title, and its button cannot be pressed.
    step(10);
    const int before = title()->titleMC->currentFrame();
    tap(320, 798);
    tap(320, 820);
    step();
    EXPECT_TRUE(ad()->isShownJishaZengamen());
    EXPECT_EQ(title()->titleMC->currentFrame(), before + 1) << "no skip under the ad";
    EXPECT_TRUE(zen()->giveUpRunning());
    advanceClock(Zengamen::GIVE_UP_MS / 1000 - 10.0 / 30 - 1.0 / 30 - 0.001);
    EXPECT_TRUE(ad()->isShownJishaZengamen()) << "not before 3 s";
    advanceClock(0.002);
    EXPECT_FALSE(ad()->isShownJishaZengamen());
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(onRoot());
    EXPECT_EQ(zen()->stat, Zengamen::STAT_NONE);
    EXPECT_FALSE(part("anim_loading")->visible()) << "closed and parked: nothing turns";
    EXPECT_FALSE(dynamic_cast<rt::Clip*>(part("anim_loading"))->isPlaying());
    // The late page passes its test and is kept, unseen.
    ASSERT_TRUE(runUntil([&] { return zen()->adZengamen->compFlg == 1; }));
    EXPECT_EQ(zen()->adZengamen->ngFlg, OwnAdLoader::NG_PASSED);
    EXPECT_FALSE(onRoot());
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(stops, 1);
}

TEST_F(AdsZengamenTest, ClosedByTheFacadeWhileLoadingItStopsOnceAndTheGiveUpOnlyEndsIt) {
    host.server.setFault(FakeServer::ZENGAMEN_PAGE, Fault::SLOW);
    bootToTitle();
    // Held, as a reference elsewhere would hold it after the facade drops it.
    std::shared_ptr<Zengamen> held = zen()->self<Zengamen>();
    int stops = 0;
    held->setStopCallback([&](int) { ++stops; });
    ad()->closeJishaZengamen();
    EXPECT_EQ(ad()->jishaZengamen(), nullptr);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(held->parent(), nullptr);
    advanceClock(Zengamen::GIVE_UP_MS / 1000);
    EXPECT_EQ(stops, 1) << "the give-up tells no one again";
    EXPECT_EQ(held->stat, Zengamen::STAT_FAILED);
    EXPECT_FALSE(held->isStart());
}

}  // namespace
