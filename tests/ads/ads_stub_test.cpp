// The desktop stub of the mediation SDK and its placeholder views: answers inside the calls,
// the reward load's frames, the dummy videos' buttons and the suspension they cause, and where
// the banner and the rectangle are drawn.
#include <set>
#include "ads/korvell/max/MaxEvent.h"
#include "ads/korvell/max/stub/MaxStub.h"
#include "ads/korvell/max/stub/MaxStubAdView.h"
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"
#include "ads/korvell/max/stub/MaxStubVideoAdView.h"
#include "runtime/input/PointerInput.h"
#include "support/AdsRuntimeFixture.h"

#include "runtime/loop/Random.h"

namespace {

// Drives MaxStub directly and collects its status events together with the stage's ACTIVATE and
// DEACTIVATE in one events list, so that tests can pin the order between them. SetUp adds the
// stage listeners and makeStub the stub's; startedStub then initialises the stub, sets up the four
// ad kinds and clears the list. Tests show, hide or press the placeholder views, and move time on
// by frames for the reward load or by milliseconds for the banner refresh. Apart from the reward
// load, which needs frames, the answers arrive inside the call that causes them.
class AdsStubTest : public AdsRuntimeFixture {
  protected:
    void SetUp() override {
        AdsRuntimeFixture::SetUp();
        rt::Stage& st = rt::Runtime::get().stage();
        for (const std::string& type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE})
            st.addEventListener(type,
                                [this](rt::Event& e) { events.push_back("stage " + e.type); });
    }
    // Each entry is the code, a blank and the level, such as "didLoad AdUnitID:is1". The listener
    // holds this fixture, so stubs belong in local variables that end with the test.
    std::unique_ptr<MaxStub> makeStub() {
        auto stub = std::make_unique<MaxStub>(rt::Runtime::get().stagePtr());
        stub->addEventListener(rt::StatusEvent::STATUS, [this](rt::Event& e) {
            auto& s = static_cast<rt::StatusEvent&>(e);
            events.push_back(s.code + " " + s.level);
        });
        return stub;
    }
    // A stub with every unit set up, as the driver leaves it at the SDK's start.
    std::unique_ptr<MaxStub> startedStub() {
        auto stub = makeStub();
        stub->initialize();
        stub->initInterstitialAd("is1");
        stub->initRewardedAd("rv1");
        stub->createBanner("bn1", MaxAdViewPosition::BOTTOM_CENTER);
        stub->createMRec("mr1");
        // Drops the start event and the loads that creating the banner and the rectangle report at
        // once, so tests begin with an empty list.
        events.clear();
        return stub;
    }
    // Finds the middle of the button in its own coordinates, converts it to the stage and sends a
    // press and a release there. The close button, 250 wide at x 195, is pressed at x 320. The
    // event takes the real pointer path, so a button that is off the stage is not reached.
    void press(rt::DisplayObject& button) {
        rt::Rect b = button.getBounds(&button);
        rt::Point p = button.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        rt::PointerInput::get().press(p.x, p.y);
        rt::PointerInput::get().release(p.x, p.y);
    }
    std::vector<std::string> events;
};

TEST_F(AdsStubTest, TheSdkStartAnswersInsideEachCall) {
    auto stub = makeStub();
    rt::Sprite* layer = stub->adLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), "Max_AdLayer");
    EXPECT_EQ(layer->parent(), &rt::Runtime::get().stage());
    EXPECT_FALSE(layer->mouseEnabled()) << "only its ads take touches";
    EXPECT_FALSE(stub->isReadyInterstitialAd());
    stub->initialize();
    // The start belongs to no ad unit, so the level carries the word null in place of an id.
    EXPECT_EQ(events, std::vector<std::string>{"didInitializeSdk AdUnitID:null"});
    EXPECT_TRUE(stub->isReadyInterstitialAd()) << "ready once initialised, loaded or not";
    // Setting up the interstitial unit reports nothing; its didLoad comes from the load call. The
    // banner and the rectangle have no separate load, so creating them reports it.
    stub->initInterstitialAd("is1");
    stub->loadInterstitialAd();
    stub->createBanner("bn1", MaxAdViewPosition::BOTTOM_CENTER);
    stub->createMRec("mr1");
    EXPECT_EQ(events,
              (std::vector<std::string>{"didInitializeSdk AdUnitID:null", "didLoad AdUnitID:is1",
                                        "didLoad AdUnitID:bn1", "didLoad AdUnitID:mr1"}));
    // A second stub shares the layer.
    auto second = std::make_unique<MaxStub>(rt::Runtime::get().stagePtr());
    EXPECT_EQ(second->adLayer(), layer);
}

TEST_F(AdsStubTest, ARewardLoadTakesItsFramesAndMustBeRepeatedAfterEachShow) {
    auto stub = startedStub();
    // The delay is held in frames, 5 x 30 = 150, so it passes only as frames run.
    EXPECT_EQ(stub->rewardedAdLoadDelayFrame(), 150) << "5 s at 30 frames a second";
    EXPECT_FALSE(stub->isReadyRewardedAd());
    stub->loadRewarded();
    frame(100);
    // The frames add up as 100 + 49 + 1 = 150. Had this second call started the count again, the
    // video would not be ready until frame 250.
    stub->loadRewarded();  // keeps the count
    frame(49);
    EXPECT_FALSE(stub->isReadyRewardedAd());
    EXPECT_TRUE(events.empty());
    frame(1);
    EXPECT_TRUE(stub->isReadyRewardedAd());
    EXPECT_EQ(events, std::vector<std::string>{"didLoad AdUnitID:rv1"});
    // Showing the video uses up the load. The next loadRewarded starts a full count of 150 again,
    // as the 149 and 1 frames below show.
    stub->showRewardedAd();
    press(*stub->videoView()->rewardButton());
    EXPECT_FALSE(stub->isReadyRewardedAd()) << "a shown video must be loaded again";
    events.clear();
    stub->loadRewarded();
    frame(149);
    EXPECT_TRUE(events.empty());
    frame(1);
    EXPECT_EQ(events, std::vector<std::string>{"didLoad AdUnitID:rv1"});

    // Built while the app is suspended, a load takes no frames: the first one after it.
    rt::Runtime::get().stage().setFrameRate(0);
    // The delay is worked out from the stage's frame rate at construction, here 5 x 0 = 0. Setting
    // the rate back to 30 afterwards does not change it, so a single frame is enough.
    auto suspended = std::make_unique<MaxStub>(rt::Runtime::get().stagePtr());
    EXPECT_EQ(suspended->rewardedAdLoadDelayFrame(), 0);
    rt::Runtime::get().stage().setFrameRate(30);
    suspended->initialize();
    suspended->loadRewarded();
    frame();
    EXPECT_TRUE(suspended->isReadyRewardedAd());
}

TEST_F(AdsStubTest, EachVideoButtonEndsTheVideoItsWay) {
    struct Case {
        bool reward;
        const char* button;
        std::vector<std::string> after;  // what follows the deactivate event
    };
    // In each row the stage becomes active again before the ad event goes out, so a listener for
    // didHide or didFailToDisplay already finds the app resumed. The reward comes after didHide,
    // so code that waits for it must not give up at the hide. Cancel, x and failed give no reward.
    const Case cases[] = {
        {false, "closeButton", {"stage activate", "didHide AdUnitID:is1"}},
        {false, "xButton", {"stage activate", "didHide AdUnitID:is1"}},
        {false, "failedButton", {"stage activate", "didFailToDisplay AdUnitID:is1"}},
        {true,
         "rewardButton",
         {"stage activate", "didHide AdUnitID:rv1", "didRewardUser AdUnitID:rv1"}},
        {true, "cancelButton", {"stage activate", "didHide AdUnitID:rv1"}},
        {true, "xButton", {"stage activate", "didHide AdUnitID:rv1"}},
        {true, "failedButton", {"stage activate", "didFailToDisplay AdUnitID:rv1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reward ? "reward " : "interstitial ") + c.button);
        // A new stub for each row, because a video that has ended ignores further presses.
        auto stub = startedStub();
        MaxStubVideoAdView* view = stub->videoView();
        ASSERT_NE(view, nullptr);
        // The reward video is shown here without any load: the stub's show needs the unit to be
        // set up but does not check readiness. Callers have to ask isReadyRewardedAd themselves.
        EXPECT_TRUE(c.reward ? stub->showRewardedAd() : stub->showInterstitialAd());
        EXPECT_EQ(view->parent(), stub->adLayer());
        const std::string unit = c.reward ? "rv1" : "is1";
        // didDisplay goes out before the stage is deactivated, so its listeners still run in an
        // active app.
        ASSERT_EQ(events,
                  (std::vector<std::string>{"didDisplay AdUnitID:" + unit, "stage deactivate"}));
        // One view serves both kinds of video, so each show must switch the buttons to suit its
        // kind; x and failed are common to both.
        EXPECT_EQ(view->closeButton()->visible(), !c.reward);
        EXPECT_EQ(view->rewardButton()->visible(), c.reward);
        EXPECT_EQ(view->cancelButton()->visible(), c.reward);
        EXPECT_TRUE(view->failedButton()->visible());
        EXPECT_EQ(view->titleLine()->text(),
                  std::string(c.reward ? "ダミー動画リワード" : "ダミー動画インタースティシャル") +
                      " (VideoAd)");
        EXPECT_EQ(view->adUnitIdLine()->text(), "AdUnitId: " + unit);
        events.clear();
        auto* button = view->child<rt::Sprite>(c.button);
        ASSERT_NE(button, nullptr);
        press(*button);
        EXPECT_EQ(events, c.after);
        EXPECT_EQ(view->parent(), nullptr);
        events.clear();
        // The ended video has left the layer. It is put back by hand so that the press can reach
        // the button; otherwise the silence would prove nothing.
        view->setVisible(true);
        stub->adLayer()->addChild(view->self());
        press(*button);
        EXPECT_TRUE(events.empty()) << "a second press does nothing";
        // Stubs share the ad layer, so the view is taken off before the next row puts its own
        // there.
        stub->adLayer()->removeChild(view);
    }
}

TEST_F(AdsStubTest, TheVideoViewIsLaidOutAroundItsMiddle) {
    auto stub = startedStub();
    MaxStubVideoAdView* v = stub->videoView();
    EXPECT_EQ(v->name(), "Max_VIDEO_AD");
    // The middle of 640 x 1120 is (320, 560), and the positions below follow from it. The close
    // button is at x (640 - 250) / 2 = 195 and y 560 + 50 = 610, and the failed button at 610 + 50
    // + 50 = 710. The reward button starts at 320 - 10 - 250 = 60, and the x button at 640 - 50 -
    // 20 = 570.
    EXPECT_DOUBLE_EQ(v->width(), 640);
    EXPECT_DOUBLE_EQ(v->height(), 1120);
    // Each button's shape starts at its origin.
    EXPECT_EQ(v->xButton()->graphics.bounds().width, 50);
    EXPECT_DOUBLE_EQ(v->xButton()->x(), 570) << "20 from the right edge";
    EXPECT_DOUBLE_EQ(v->xButton()->y(), 20) << "20 from the top";
    EXPECT_DOUBLE_EQ(v->adUnitIdLine()->y(), 460) << "top at the middle less 100";
    EXPECT_DOUBLE_EQ(v->closeButton()->x(), 195) << "centred";
    EXPECT_DOUBLE_EQ(v->closeButton()->y(), 610) << "top at the middle plus 50";
    EXPECT_DOUBLE_EQ(v->rewardButton()->x() + 250, 310) << "right edge 10 left of the centre";
    EXPECT_DOUBLE_EQ(v->cancelButton()->x(), 330) << "left edge 10 right of the centre";
    EXPECT_DOUBLE_EQ(v->rewardButton()->y(), 610);
    EXPECT_DOUBLE_EQ(v->failedButton()->x(), 195);
    EXPECT_DOUBLE_EQ(v->failedButton()->y(), 710) << "50 below the close button";
    // The title is measured by its bounds in the view, because its width depends on the text. Its
    // bottom is at 460 - 5 = 455.
    const rt::Rect title = v->titleLine()->getBounds(v);
    EXPECT_NEAR(title.bottom(), 455, 0.01) << "5 above the unit id line";
    EXPECT_NEAR(title.x + title.width / 2, 320, 0.01) << "centred";

    // Built for the reward video alone, it takes the height of what the stage holds.
    auto tall = rt::make<rt::Shape>();
    // The shape reaches from -75 to 1195, which makes 1270. It has to be on the stage before
    // initRewardedAd, which builds the view and takes the height then.
    tall->graphics.beginFill(0);
    tall->graphics.drawRect(0, -75, 640, 1270);
    tall->graphics.endFill();
    rt::Runtime::get().stage().addChild(tall);
    auto other = makeStub();
    other->initRewardedAd("rv1");
    EXPECT_DOUBLE_EQ(other->videoView()->height(), 1270);
}

TEST_F(AdsStubTest, TheRectangleSpansItsShareOfTheStageAroundTheGivenCentre) {
    auto stub = startedStub();
    MaxStubAdView* view = stub->mrecView();
    EXPECT_EQ(view->name(), "Max_300x250");
    EXPECT_EQ(view->adWidth(), 600);
    EXPECT_EQ(view->adHeight(), 500);
    EXPECT_EQ(view->titleLine()->text(), "ダミーレクタン広告 (600x500)");
    EXPECT_EQ(view->adUnitIdLine()->text(), "AdUnitId: mr1");
    struct Case {
        double fraction;
        int x, y;
        rt::Rect want;
    };
    // The width is the fraction of the stage's 640, and the height follows at 600:500. For 0.9375
    // that is 600 x 500, with its corner at 320 - 300 = 20 and 700 - 250 = 450. For 0.5 it is 320
    // x 266.67, with its corner at 320 - 160 = 160 and 560 - 133.33 = 426.67.
    const Case cases[] = {
        {0.9375, 320, 700, {20, 450, 600, 500}},
        {0.5, 320, 560, {160, 426.6667, 320, 266.6667}},
    };
    for (const Case& c : cases) {
        stub->updateMRecPosition("ignored", c.fraction, c.x, c.y);
        rt::Rect r = view->getBounds(&rt::Runtime::get().stage());
        EXPECT_NEAR(r.x, c.want.x, 0.01);
        EXPECT_NEAR(r.y, c.want.y, 0.01);
        EXPECT_NEAR(r.width, c.want.width, 0.01);
        EXPECT_NEAR(r.height, c.want.height, 0.01);
    }
    EXPECT_EQ(view->parent(), nullptr) << "placed, not shown";
    stub->showMRec("x");
    EXPECT_EQ(view->parent(), stub->adLayer());
    stub->hideMRec("x");
    stub->hideMRec("x");
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(events,
              (std::vector<std::string>{"didAdExpanded AdUnitID:mr1", "didAdCollapsed AdUnitID:mr1",
                                        "didAdCollapsed AdUnitID:mr1"}))
        << "the unit set up, whatever id is given; collapsed also when not shown";
}

TEST_F(AdsStubTest, TheBannerStandsAtItsPlaceAndRefreshesWhileShown) {
    auto stub = makeStub();
    stub->initialize();
    struct Case {
        const MaxAdViewPosition* position;
        double y;
    };
    // The banner is 100 high on a stage of 1120, so centred is (1120 - 100) / 2 = 510 and the
    // bottom is 1120 - 100 = 1020. Creating it again moves the banner and reports another didLoad.
    for (const Case& c :
         {Case{&MaxAdViewPosition::TOP_CENTER, 0}, Case{&MaxAdViewPosition::CENTERED, 510},
          Case{&MaxAdViewPosition::BOTTOM_CENTER, 1020}}) {
        SCOPED_TRACE(c.position->getPosition());
        events.clear();
        EXPECT_TRUE(stub->createBanner("bn1", *c.position));
        EXPECT_DOUBLE_EQ(stub->bannerView()->x(), 0);
        EXPECT_DOUBLE_EQ(stub->bannerView()->y(), c.y);
        EXPECT_EQ(events, std::vector<std::string>{"didLoad AdUnitID:bn1"});
    }
    events.clear();
    // A position the stub cannot draw is refused before anything changes: no event, one error
    // line, and the banner keeps its last place.
    EXPECT_FALSE(stub->createBanner("bn1", MaxAdViewPosition::BOTTOM_LEFT));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(logged("[MaxStub] <ERROR> Not supported ad position. adPosition: bottom_left"));
    EXPECT_DOUBLE_EQ(stub->bannerView()->y(), 1020) << "left where it was";

    MaxStubBannerAdView* banner = stub->bannerView();
    EXPECT_EQ(banner->name(), "Max_320x50");
    EXPECT_EQ(banner->adWidth(), 640);
    EXPECT_EQ(banner->adHeight(), 100);
    EXPECT_EQ(banner->placement(), 1);
    rt::Sprite* inner = banner->innerBanner();
    // At scale 0.7 the 640 wide banner becomes 448, and (640 - 448) / 2 = 96 centres it across. It
    // is not centred downwards, so y stays 0.
    EXPECT_DOUBLE_EQ(inner->scaleX(), 0.7);
    EXPECT_DOUBLE_EQ(inner->x(), 96);
    EXPECT_DOUBLE_EQ(inner->y(), 0);
    EXPECT_FALSE(banner->isAutoRefreshing());

    stub->showBanner("bn1");
    EXPECT_EQ(banner->parent(), stub->adLayer());
    EXPECT_TRUE(banner->isAutoRefreshing());
    // Each 15 s the inner banner takes one of the three placements at random.
    rt::seedRandom(3);
    // The fixed seed makes the twelve picks the same in every run, so meeting all three placements
    // does not depend on luck.
    std::set<int> seen;
    for (int i = 0; i < 12; ++i) {
        rt::Runtime::get().advanceTime(15000);
        seen.insert(banner->placement());
    }
    EXPECT_EQ(seen.size(), 3u);
    // A tap takes the next placement in order and stops the refresh until the next show.
    const int before = banner->placement();
    press(*inner);
    // The order wraps round: from placement 2 a tap leads to 0. The 60 s that follow would hold
    // four refreshes, so an unchanged placement shows that the timer has stopped.
    EXPECT_EQ(banner->placement(), (before + 1) % 3);
    EXPECT_FALSE(banner->isAutoRefreshing());
    rt::Runtime::get().advanceTime(60000);
    EXPECT_EQ(banner->placement(), (before + 1) % 3);
    // Placement 0 fills the banner at full scale, the other two are drawn at 0.7, so the scale
    // must change along with the placement.
    const double full = banner->placement() == 0 ? 1 : 0.7;
    EXPECT_DOUBLE_EQ(inner->scaleY(), full);
    // The banner is still on the layer, and showing it again is enough to restart the refresh.
    stub->showBanner("bn1");
    EXPECT_TRUE(banner->isAutoRefreshing());
    stub->hideBanner("bn1");
    EXPECT_EQ(banner->parent(), nullptr);
    EXPECT_FALSE(banner->isAutoRefreshing());
}

// Initialising the SDK does not create any unit. isReadyInterstitialAd is already true at this
// point, yet the show returns false until initInterstitialAd has run. hideMRec, which reports a
// collapse even for a hidden rectangle, is silent here because there is no rectangle at all.
TEST_F(AdsStubTest, KindsNotYetSetUpDoNothing) {
    auto stub = makeStub();
    stub->initialize();
    events.clear();
    stub->showBanner("bn1");
    stub->hideBanner("bn1");
    stub->showMRec("mr1");
    stub->hideMRec("mr1");
    stub->updateMRecPosition("mr1", 1, 0, 0);
    EXPECT_FALSE(stub->showInterstitialAd());
    EXPECT_FALSE(stub->showRewardedAd());
    EXPECT_TRUE(events.empty());
}

}  // namespace
