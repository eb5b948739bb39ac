// The ads in the running game on the desktop profile: scripted plays of the real program against
// the fake app API host, and the dummy videos as the game lives through them. Screenshots go to
// $PELMORA_ART_SHOTS/<name>.png when that is set.
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/korvell/max/stub/MaxStubVideoAdView.h"
#include "runtime/backend/StageImage.h"
#include "runtime/display/BitmapData.h"
#include "scene/MainScene.h"
#include "screens/DougaMissPop.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/KonaKaifukuPop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/store/BaseSharedObject.h"
#include "support/AdsAppFixture.h"
#include "support/AdsInGameFixture.h"
#include "support/PastTutorials.h"
#include "support/ProgramRun.h"
#include "support/StageWalk.h"

namespace {

// Alpha included, because the pixels it is compared with are read without a mask.
constexpr std::uint32_t kInnerBanner = 0xFFDDDDDD;

// The real program, headless, against the fake host: its dumps, screenshots, log and store.
class AdsProgramTest : public AdsAppFixture {
  protected:
    // The fixed clock and seed make a play repeatable. The storage folder is the same for all
    // plays of a test, so a play finds what was seeded there or what the play before it saved.
    ProgramRun play(const std::vector<std::string>& script) {
        ProgramRun run =
            ProgramRun::run({"--headless", "--storage", folder + "/storage", "--script",
                             ProgramRun::writeScript(file("play.script"), script), "--clock",
                             "1700000000000", "--seed", "7"});
        EXPECT_EQ(run.exitCode, 0);
        return run;
    }
    std::string file(const std::string& name) const { return folder + "/" + name; }
    nlohmann::json dump(const std::string& name) const {
        std::ifstream in(file(name));
        // A dump that was not written makes parse throw, which fails the test at this point. The
        // result is a value: name it before keeping a pointer that find() gives into it.
        return nlohmann::json::parse(in);
    }
    // The object of a dump at a path; null when there is none.
    static const nlohmann::json* find(const nlohmann::json& d, const std::string& path) {
        // Compares whole paths, so a parent is not found through its children.
        for (const auto& o : d["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    static std::vector<double> bounds(const nlohmann::json& o) {
        const auto& b = o["bounds"];
        return {b["x"], b["y"], b["width"], b["height"]};
    }
    // Null when the picture cannot be loaded, so check it before reading a pixel.
    rt::BitmapDataPtr picture(const std::string& name) const {
        return rt::BitmapData::loadPng(file(name));
    }
    // A screenshot of the play, kept when asked for.
    void keep(const std::string& name) {
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS")) {
            std::filesystem::copy_file(file(name), std::string(dir) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
};

TEST_F(AdsProgramTest, TheBannerStandsAtTheBottomOfTheGameAndLeavesWithIt) {
    // The title's own full-screen ad closed, into the pot; away past the reboot time, which
    // goes back to the title and its ad; closed again, into the pot again. By the second entry
    // the SDK has long started.
    ASSERT_TRUE(seedPastTutorials(folder + "/storage"));
    // From here on the host's record holds this play's requests only, which the counts at the end
    // rely on.
    host.server.clearRequests();
    // The title is shot at 330, after the return at 264 and before its ad is closed at 360. The
    // game is then entered a second time and shot at 560, 187 steps after the last tap.
    ProgramRun run =
        play({"60 tap 320 798", "70 tap 320 820", "73 tap 320 820",
              "80 screenshot " + file("warm.png"), "260 deactivate", "262 advance-clock 900",
              "264 activate", "330 screenshot " + file("ads_banner_title.png"),
              "330 dump " + file("title.json"), "360 tap 320 798", "370 tap 320 820",
              "373 tap 320 820", "560 screenshot " + file("ads_banner_main.png"),
              "560 dump " + file("main.json"), "561 quit"});
    keep("ads_banner_main.png");
    // The SDK started inside its start call, once the title was left with an identifier.
    auto start = std::find(run.lines.begin(), run.lines.end(),
                           "[AppLovinMax] initSDK() @ SDK 初期化開始 IS: is_and_182, RV: "
                           "rv_and_182, BN: ban_and_182, MR: rec_and_182");
    // The next check reads the line after this one, so the line must have been found.
    ASSERT_NE(start, run.lines.end());
    // The two lines have to be neighbours: nothing else is logged between the start and its
    // completion.
    EXPECT_EQ(*(start + 1), "[AppLovinMax] onSdkInitialized() @ SDK 初期化完了");
    EXPECT_TRUE(run.logged("[Main] rebootCallback() @ ゲーム再起動。"));
    EXPECT_TRUE(run.linesStartingWith("[AppLovinMax] <ERROR>").empty());

    nlohmann::json main = dump("main.json");
    const auto* banner = find(main, "Max_AdLayer/Max_320x50");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE((*banner)["shown"]);
    // 1020 + 100 = 1120, the height of the stage, and the width is the full 640.
    EXPECT_EQ(bounds(*banner), (std::vector<double>{0, 1020, 640, 100})) << "the bottom edge";
    const auto* inner = find(main, "Max_AdLayer/Max_320x50/innerBanner");
    ASSERT_NE(inner, nullptr);
    // The inner banner is centred across: (640 - 448) / 2 = 96. It begins at the top of the strip
    // and ends at 1090, 30 short of the bottom.
    EXPECT_EQ(bounds(*inner), (std::vector<double>{96, 1020, 448, 70}));
    EXPECT_EQ((*find(main, "Max_AdLayer/Max_320x50/innerBanner/adUnitId"))["text"],
              "AdUnitId: ban_and_182");
    EXPECT_EQ(find(main, "Max_AdLayer/Max_300x250"), nullptr) << "no rectangle on this page";
    // Above everything the game draws.
    EXPECT_EQ(main["objects"].back()["path"].get<std::string>().rfind("Max_AdLayer", 0), 0u);

    // The reboot's scene change closed the footer: the title shows no banner.
    EXPECT_EQ(find(dump("title.json"), "Max_AdLayer/Max_320x50"), nullptr);
    // The pixel at 110, 1080 lies inside the inner banner, which spans 96 to 544 and 1020 to 1090.
    // The same spot on the title must have another colour.
    auto shown = picture("ads_banner_main.png"), gone = picture("ads_banner_title.png");
    ASSERT_TRUE(shown && gone);
    EXPECT_EQ(shown->getPixel32(110, 1080), kInnerBanner);
    EXPECT_NE(gone->getPixel32(110, 1080), kInnerBanner);

    auto asked = host.server.requestsTo(FakeServer::GET_MAX);
    // The game was entered twice with a reboot between, yet the ids were asked for once.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].get("app_id"), "182");
    EXPECT_TRUE(host.server.requestsTo(FakeServer::GET_SHINSEI).empty());
    EXPECT_EQ(saved("System.NoAds"), "false") << "the store the play saved";
}

TEST_F(AdsProgramTest, NoIdsForTheAppStartNothing) {
    // Two ways of having no ids: an empty answer, and one that carries a field but no ad unit.
    for (const std::string answer : {"", "&chd=0"}) {
        // The quotes keep the empty answer visible in a failure message.
        SCOPED_TRACE("'" + answer + "'");
        host.server.clearRequests();
        host.onlyIds(answer);
        ProgramRun run =
            play({"70 tap 320 820", "73 tap 320 820", "80 screenshot " + file("warm.png"),
                  "400 dump " + file("main.json"), "401 quit"});
        EXPECT_TRUE(
            run.logged("[AppLovinMax] <WARNING> apiSuccessHandler() @ 取得データが空のため終了。"));
        EXPECT_FALSE(run.logged("[AppLovinMax] onSdkInitialized() @ SDK 初期化完了"));
        // Not even the layer that would carry the ads is there, 327 steps after the last tap.
        EXPECT_EQ(find(dump("main.json"), "Max_AdLayer"), nullptr);
        EXPECT_EQ(host.server.requestsTo(FakeServer::GET_MAX).size(), 1u) << "asked once";
    }
}

using AdsInGameTest = AdsInGameFixture;

TEST_F(AdsInGameTest, ThePageRectangleStandsOnItsPlaceholderOverTheGame) {
    // The game without the ad, to compare with pixel by pixel below.
    auto before = shoot("ads_rect_before");
    // A result sequence's placeholder: 600 x 500 in the middle of the stage.
    auto holder = rt::make<rt::Shape>();
    // The fill's alpha is 0: the shape gives the rectangle its place and size but adds no red to
    // the picture, which would spoil the comparison of colours.
    holder->graphics.beginFill(0xFF0000, 0);
    holder->graphics.drawRect(0, 0, 600, 500);
    holder->graphics.endFill();
    // The middle of a 640 x 1120 stage: (640 - 600) / 2 = 20 and (1120 - 500) / 2 = 310.
    holder->setXY(20, 310);
    root->addChild(holder);
    ad()->closeFooter();
    ad()->showRectan(holder.get());
    auto shown = shoot("ads_rectangle");
    // Measured against the stage, so that the view's place can be compared with the placeholder's
    // even though the two have different parents.
    rt::Rect r = stub->mrecView()->getBounds(&rt::Runtime::get().stage());
    EXPECT_EQ((std::vector<double>{r.x, r.y, r.width, r.height}),
              (std::vector<double>{20, 310, 600, 500}));
    // Half-transparent black over the game: every channel about half of what it was.
    const std::uint32_t was = before->getPixel32(40, 330), now = shown->getPixel32(40, 330);
    // Blue, green and red in turn; alpha is left out. A channel of 200 must come out as 100, give
    // or take 2 for rounding.
    for (int shift : {0, 8, 16}) {
        const int a = (was >> shift) & 0xFF, b = (now >> shift) & 0xFF;
        EXPECT_NEAR(b, a / 2, 2) << shift;
    }
    // x = 10 is left of the rectangle's edge at 20, so nothing may have changed there.
    EXPECT_EQ(shown->getPixel32(10, 330), before->getPixel32(10, 330)) << "outside it";
    ad()->closeRectan();
    EXPECT_EQ(stub->mrecView()->parent(), nullptr);
}

TEST_F(AdsInGameTest, ADummyVideoSuspendsTheGameWithNoRebootOrStrayInterstitial) {
    step(150);  // the dummy reward loads
    // These three make the later checks mean something: a resume interstitial is loaded and
    // allowed, so if none shows, it was held back and not merely missing.
    ASSERT_TRUE(ad()->isReadyRewardedAd());
    ASSERT_TRUE(ad()->isReadyInterAdRectan()) << "a resume interstitial could show";
    ASSERT_TRUE(ad()->getChudanFukkiOn());
    // The banner has to be up first, or its hiding and its return could not be seen.
    ad()->showFooter();
    // The log is counted from the video on, without the lines of the start.
    lines.clear();
    std::vector<std::string> results;
    // The callback checks the order itself: by the time it hears the result, the suspension must
    // already be lifted.
    ad()->playRewardedAd("KonaKaifuku", [&](const std::string& r) {
        results.push_back(r);
        EXPECT_EQ(root->chudanFlg, 0) << "the game has resumed when the result comes";
    });
    MaxStubVideoAdView* video = stub->videoView();
    ASSERT_EQ(video->parent(), stub->adLayer());
    EXPECT_EQ(root->chudanFlg, 1);
    EXPECT_TRUE(MainShori::chudanSystemFlg);
    // At rate 0 the game's frames stand still under the video; the end of the video must bring
    // back 30.
    EXPECT_EQ(rt::Runtime::get().stage().frameRate(), 0);
    EXPECT_EQ(stub->bannerView()->parent(), nullptr) << "the banner hides under the video";
    auto frame = shoot("ads_video_reward");
    EXPECT_EQ(frame->getPixel32(5, 5), 0xFFDDDDDDu);

    // The player leaves and comes back, past the reboot time, while it plays.
    platformEvent(rt::Event::DEACTIVATE);
    // Twenty minutes, given in seconds.
    advanceClock(20 * 60);
    platformEvent(rt::Event::ACTIVATE);
    // Two things hold the game suspended, the video and the player's absence. The return ends only
    // the second, so the flag stays at 1.
    EXPECT_EQ(root->chudanFlg, 1) << "the player's own resume waits for the video's end";
    press(video->rewardButton());
    EXPECT_EQ(video->parent(), nullptr);
    EXPECT_TRUE(results.empty()) << "a watched reward is reported a second later";
    // The result is held back for one second, so the clock has to move before the callback runs.
    advanceClock(1);
    EXPECT_EQ(results, std::vector<std::string>{"finished"});
    EXPECT_EQ(rt::Runtime::get().stage().frameRate(), 30);
    EXPECT_FALSE(MainShori::chudanSystemFlg);
    // The long absence fell within the video, so it must not lead to a reboot, nor to the
    // interstitial checked below.
    EXPECT_FALSE(logged("[Main] rebootCallback() @ ゲーム再起動。"));
    EXPECT_EQ(startedName(), MainScene::SCENE_NAME);
    EXPECT_FALSE(ad()->isShownInterAdMC());
    EXPECT_FALSE(logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: Chudan"));
    // Exactly one resume and one suspension in the log: the video's and the player's are not
    // reported separately.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Main] activateCallback() @ アプリ復帰。"),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Main] deactivateCallback() @ アプリ中断。"),
              1);
    EXPECT_EQ(stub->bannerView()->parent(), stub->adLayer()) << "the banner comes back";
    EXPECT_TRUE(logged("[MyAnalytics] sendEvent() @ Event: RV-KonaKaifuku"));
    // This is the count in memory; the one in the store is checked only after the suspension below
    // has flushed it.
    EXPECT_EQ(root->so->data.get("System.RVCount").toInt(), 1);

    // The game plays on: a later user suspension and resume behave as ever.
    step(3);
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(savedInt("System.RVCount"), 1) << "written with the next flush";
    platformEvent(rt::Event::ACTIVATE);
    EXPECT_TRUE(ad()->isShownInterAdMC()) << "now the resume interstitial may show";
}

TEST_F(AdsInGameTest, TheRefillVideoPlaysOnTheStubAndThePlayersChoiceReachesThePopup) {
    // One way for the player to end the video: the name of the stub's button, and what the game
    // must make of it.
    struct Case {
        const char* button;
        bool granted;
        bool notice;  // the video-failed notice
    };
    // The granting case has to stay first: the reward count is expected to be 1 after it and still
    // 1 after the other two.
    const Case cases[] = {
        {"rewardButton", true, false},
        {"cancelButton", false, false},
        {"failedButton", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MainScene* s = scene();
        StatusManager* sm = root->pro->statusManager.get();
        // Set anew for each case, since a grant brings the interval down to 0. Starting from 899
        // makes that change visible.
        sm->tenpuraStock = 0;
        sm->konaInterval = 899;
        s->popups().open<KonaKaifukuPop>();
        // Gives the popup its frames to open before the next one is laid over it.
        step(12);
        s->popups().open<KonaKaifukuDougaKakuninPop>();
        step(12);
        // The case before has used up the loaded video, so the next may need time. The limit of
        // 200 frames keeps a load that does not come from hanging the test.
        for (int i = 0; i < 200 && !ad()->isReadyRewardedAd(); ++i) step();
        ASSERT_TRUE(ad()->isReadyRewardedAd());
        Popup* offer = s->popups().get<KonaKaifukuDougaKakuninPop>();
        stagewalk::tap(offer->control(offer->videoControl()));
        step();
        ASSERT_TRUE(offer->isVideoPending());
        MaxStubVideoAdView* video = stub->videoView();
        ASSERT_EQ(video->parent(), stub->adLayer()) << "the dummy reward video is up";
        EXPECT_EQ(root->chudanFlg, 1);
        press(video->child<rt::Sprite>(c.button));
        // A watched reward is reported a second after the press; the two frames that follow let
        // the popup act on it.
        advanceClock(1);
        step(2);
        EXPECT_EQ(root->chudanFlg, 0);
        EXPECT_FALSE(offer->isVideoPending());
        // Compares two truths: the interval must be 0 when the case grants, and must not be 0 when
        // it does not.
        EXPECT_EQ(sm->konaInterval == 0, c.granted);
        EXPECT_EQ(sm->logRewardKonaKaifukuNum, 1) << "the one grant so far";
        EXPECT_EQ(s->popups().has<DougaMissPop>(), c.notice);
        // Closed by the grant, or closed here for the next case.
        for (int i = 0; i < 40 && (s->popups().get<KonaKaifukuPop>() ||
                                   s->popups().get<KonaKaifukuDougaKakuninPop>() ||
                                   s->popups().get<DougaMissPop>());
             ++i) {
            // The notice comes first, then the offer, then the popup beneath. One that is still
            // opening or already closing is left alone until a later pass.
            for (Popup* p : {static_cast<Popup*>(s->popups().get<DougaMissPop>()),
                             static_cast<Popup*>(s->popups().get<KonaKaifukuDougaKakuninPop>()),
                             static_cast<Popup*>(s->popups().get<KonaKaifukuPop>())})
                if (p && p->stat > 0 && p->currentFrame() == Popup::OPEN_STOP) p->close();
            step();
        }
        // A popup left open would falsify the next case, so the test ends here instead.
        ASSERT_FALSE(s->popups().has<KonaKaifukuPop>());
    }
    EXPECT_EQ(root->so->data.get("System.RVCount").toInt(), 1) << "the watched one only";
    EXPECT_EQ(savedInt("System.RVCount"), 1) << "written by a later flush";
}

TEST_F(AdsInGameTest, ARewardAskedBeforeItHasLoadedPlaysOnceItHasAndOtherwiseTimesOut) {
    // Right after the start nothing is loaded yet: the request waits for the load.
    std::vector<std::string> results;
    auto record = [&](const std::string& r) { results.push_back(r); };
    // The test has a point only while nothing is loaded; if a reward were ready, the request would
    // play at once.
    ASSERT_FALSE(ad()->isReadyRewardedAd());
    ad()->playRewardedAd("Gacha", record);
    EXPECT_EQ(ad()->pendingRewardEvent(), "Gacha");
    int frames = 0;
    // Ends when the video is on the screen, or after 200 frames, which the check below then
    // reports as too many.
    while (stub->videoView()->parent() == nullptr && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_LE(frames, 150) << "played on the first frame that sees it loaded";
    press(stub->videoView()->cancelButton());
    // 40 seconds is past the 30 second limit, so a wait still running after the video would add
    // "timeout" to the results.
    advanceClock(40);
    EXPECT_EQ(results, std::vector<std::string>{"canceled"}) << "and no time-out after it";

    // With no reward unit at all, the wait ends after 30 s.
    relaunch(true);
    lines.clear();
    // Only a banner unit is given, so a reward can never load. It has to be set before boot() and
    // the start of the SDK, which use the answer.
    host.onlyIds("max_ban_and=ban1");
    boot();
    ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
    results.clear();
    ad()->playRewardedAd("Gacha", record);
    // 30 frames are one second, and 28.9 more make 29.9, just short of the limit. The last 0.1
    // reaches 30 exactly.
    step(30);
    advanceClock(28.9);
    EXPECT_TRUE(results.empty());
    advanceClock(0.1);
    EXPECT_EQ(results, std::vector<std::string>{"timeout"});
    EXPECT_EQ(root->chudanFlg, 0) << "nothing was suspended";
    // The log was cleared before the boot, so one warning covers the whole wait.
    EXPECT_EQ(linesFrom("[AppLovinMax] <WARNING> isReadyRewardedAd()").size(), 1u)
        << "the wait does not ask a unit that cannot load again and again";
}

}  // namespace
