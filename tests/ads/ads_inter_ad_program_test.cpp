// The static interstitial through the real `pelmora` against the fake app API host: after a
// new record's card the video interstitial, watched, is counted and its event reaches the host;
// failed, the overlay takes its place until its × brings the game back; a minute without input
// shows the idle layout over a silent game, and none shows while the game is away.
#include <string>
#include <vector>

#include "support/ProgramOnHostFixture.h"

namespace {

const std::string kOverlay = "#0/InterAdMC";
const std::string kVideo = "Max_AdLayer/Max_VIDEO_AD";
const std::string kBanner = "Max_AdLayer/Max_320x50";
const std::string kEnter = "72 tap 320 820";

class AdsInterAdProgramTest : public ProgramOnHostFixture {
  protected:
    static std::vector<double> bounds(const nlohmann::json& o) {
        const auto& b = o["bounds"];
        return {b["x"], b["y"], b["width"], b["height"]};
    }
    // The first of the dumps w<from>, w<from + every>, ... in which the object is shown.
    int firstShown(int from, int to, int every, const std::string& path) const {
        for (int f = from; f <= to; f += every)
            if (shown(at("w" + std::to_string(f)), path)) return f;
        return 0;
    }
    std::vector<std::string> dumpsEvery(int from, int to, int every) const {
        std::vector<std::string> out;
        for (int f = from; f <= to; f += every) out.push_back(dumpAt(f, "w" + std::to_string(f)));
        return out;
    }
};

TEST_F(AdsInterAdProgramTest, AWatchedVideoInterstitialCountsAndAFailedOneGivesWayToTheOverlay) {
    // A pot with two pieces of level 8, the record: their merge is the first 9.
    ASSERT_EQ(play({"70 tap 320 820", kEnter, "150 quit"}, "g").exitCode, 0);
    auto list = [](std::vector<std::string> head) {
        std::string text;
        head.resize(25, "0");
        for (const auto& v : head) text += v + "\n";
        return text;
    };
    seed(live("g"), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
    seed(live("g"), "tenpuraLevels", list({"8", "8"}));
    seed(live("g"), "tenpuraPointXs", list({"230", "410"}));
    seed(live("g"), "tenpuraPointYs", list({"560", "560"}));
    seed(live("g"), "tenpuraMaxLevel", "8");
    const std::string seeded = copyOf("g", "seeded");
    auto fresh = [&](const std::string& name) { return copyOf(seeded, name); };

    std::vector<std::string> s = withMerge({"70 tap 320 820", kEnter}, "g", 200);
    // The record's card, closed once its close button is in.
    ProgramRun r = play(concat(s, concat(dumpsEvery(260, 560, 15), {"561 quit"})), fresh("card"));
    ASSERT_EQ(r.exitCode, 0);
    const int card = firstShown(260, 560, 15, "NewTenpuraEnsyutsu/mc/closeButton");
    ASSERT_GT(card, 0);
    s.push_back(tapOn(card + 1, *object(at("w" + std::to_string(card)),
                                        "NewTenpuraEnsyutsu/mc/closeButton/dummy")));
    // The curtain closes, the dummy interstitial comes.
    r = play(concat(s, concat(dumpsEvery(card + 2, card + 122, 5),
                              {std::to_string(card + 123) + " quit"})),
             fresh("inter"));
    ASSERT_EQ(r.exitCode, 0);
    const int video = firstShown(card + 2, card + 122, 5, kVideo);
    ASSERT_GT(video, 0);
    EXPECT_TRUE(r.logged("[Main] interAdStartCallback() @ 動画インステ開始。 区分: SceneChange"));
    const nlohmann::json playing = at("w" + std::to_string(video));
    EXPECT_FALSE(shown(playing, kBanner));

    // 閉じる: watched; counted, its event reaches the host, and no overlay follows.
    host.server.clearRequests();
    r = play(concat(s, {tapOn(video + 1, *object(playing, kVideo + "/closeButton")),
                        dumpAt(video + 60, "watched"), std::to_string(video + 61) + " quit"}),
             fresh("watched"));
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(
        r.logged("[AdManager] finishedInterstitialCallback() @ インステ終了。Result: finished"));
    EXPECT_FALSE(shown(at("watched"), kOverlay));
    EXPECT_TRUE(shown(at("watched"), kBanner));
    EXPECT_EQ(rowsOf(live("watched"))["System.ISCount"], "1");
    ASSERT_EQ(idleOnTitle("watched").exitCode, 0);
    EXPECT_EQ(host.server.eventsReceived(),
              (std::vector<std::string>{"tenpuraNew-009", "IS-newTenpura"}));

    // 再生失敗した: the overlay instead, over the closed curtain.
    s.push_back(tapOn(video + 1, *object(playing, kVideo + "/failedButton")));
    r = play(concat(s, {dumpAt(video + 3, "overlay"),
                        std::to_string(video + 3) + " screenshot " + file("overlay.png"),
                        std::to_string(video + 4) + " quit"}),
             fresh("overlay"));
    ASSERT_EQ(r.exitCode, 0);
    keep("overlay.png", "ads_program_inter_failed.png");
    const nlohmann::json up = at("overlay");
    ASSERT_TRUE(shown(up, kOverlay));
    EXPECT_EQ(frameOf(up, kOverlay), 1) << "the layout of every reason but idle";
    EXPECT_EQ(up["objects"].back()["path"].get<std::string>().rfind("Max_AdLayer", 0), 0u);
    EXPECT_EQ(indexOf(up, kOverlay) > indexOf(up, "#0/Loading"), true) << "over the curtain";
    ASSERT_NE(object(up, "Max_AdLayer/Max_300x250"), nullptr);
    EXPECT_EQ(bounds(*object(up, "Max_AdLayer/Max_300x250")),
              bounds(*object(up, kOverlay + "/houchiAd/ad_dummy")))
        << "the rectangle in its frame";
    EXPECT_FALSE(shown(up, kBanner));
    EXPECT_EQ(up["soundsPlaying"], 0);
    EXPECT_TRUE(
        r.logged("[AdManager] finishedInterstitialCallback() @ インステ終了。Result: failed"));
    EXPECT_TRUE(r.logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: SceneChange"));

    // Its ×: the curtain opens on the game, the banner and the music come back.
    s.push_back(tapOn(video + 4, *object(up, kOverlay + "/houchiAd/close_btn")));
    host.server.clearRequests();
    r = play(concat(s, {dumpAt(video + 5, "closed"), dumpAt(video + 60, "back"),
                        std::to_string(video + 61) + " quit"}),
             fresh("closed"));
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_FALSE(shown(at("closed"), kOverlay));
    EXPECT_TRUE(r.logged("[Main] interAdEndCallback() @ 静止インステ終了。 区分: SceneChange"));
    const nlohmann::json back = at("back");
    EXPECT_EQ(object(back, "#0/Loading"), nullptr) << "the curtain has opened";
    EXPECT_TRUE(shown(back, kBanner));
    EXPECT_GT(back["soundsPlaying"].get<int>(), 0);
    EXPECT_EQ(rowsOf(live("closed"))["System.ISCount"], "") << "a failed video counts nothing";
    ASSERT_EQ(idleOnTitle("closed").exitCode, 0);
    EXPECT_EQ(host.server.eventsReceived(), std::vector<std::string>{"tenpuraNew-009"})
        << "the record's milestone, and no interstitial event";
}

TEST_F(AdsInterAdProgramTest, AMinuteWithoutInputShowsTheIdleOverlayButNoneWhileAway) {
    // Into the pot at step 75, then no input: 60 s of frames later the idle layout.
    const std::vector<std::string> s{"70 tap 320 820", kEnter};
    for (const char* name : {"a", "b", "c"}) pastTutorials(name);
    ProgramRun r = play(concat(s, {dumpAt(1000, "before"), dumpAt(2300, "idle"),
                                   "2300 screenshot " + file("idle.png"), "2301 quit"}),
                        "a");
    ASSERT_EQ(r.exitCode, 0);
    keep("idle.png", "ads_program_inter_idle.png");
    EXPECT_FALSE(shown(at("before"), kOverlay));
    EXPECT_TRUE(shown(at("before"), kBanner));
    EXPECT_GT(at("before")["soundsPlaying"].get<int>(), 0);
    const nlohmann::json idle = at("idle");
    ASSERT_TRUE(shown(idle, kOverlay));
    EXPECT_EQ(frameOf(idle, kOverlay), 2) << "the idle layout";
    EXPECT_EQ(frameOf(idle, kOverlay + "/houchiAd/mc"), 2);
    EXPECT_FALSE(shown(idle, kBanner));
    EXPECT_EQ(idle["soundsPlaying"], 0) << "the game is silent";
    EXPECT_TRUE(r.logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: Houchi"));

    // Its ×: banner and sound back.
    r = play(concat(s, {tapOn(2301, *object(idle, kOverlay + "/houchiAd/close_btn")),
                        dumpAt(2303, "closed"), "2304 quit"}),
             "b");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_FALSE(shown(at("closed"), kOverlay));
    EXPECT_TRUE(shown(at("closed"), kBanner));
    EXPECT_GT(at("closed")["soundsPlaying"].get<int>(), 0);

    // Away from frame 300 for as long: no idle overlay; the return shows the resume layout.
    r = play(concat(s, {"300 deactivate", dumpAt(2300, "away"), "2301 activate",
                        dumpAt(2303, "returned"), "2304 quit"}),
             "c");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_FALSE(shown(at("away"), kOverlay));
    EXPECT_TRUE(shown(at("returned"), kOverlay));
    EXPECT_EQ(frameOf(at("returned"), kOverlay), 1);
    EXPECT_TRUE(r.logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: Chudan"));
    EXPECT_FALSE(r.logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: Houchi"));
}

}  // namespace
