// Videos through the real `pelmora` against the fake app API host, played by scripts that tap
// controls found by name in dumps: the refill's reward video through the stub (stopped early,
// then asked again behind the loading popup and watched), and the loading popup's cancel and
// time-out. Each result is read back from the saved store and the host's record.
#include <algorithm>
#include <string>
#include <vector>

#include "support/ProgramOnHostFixture.h"

namespace {

const std::string kVideo = "Max_AdLayer/Max_VIDEO_AD";
const std::string kOffer = "MainScene/KonaKaifukuDougaKakuninPop";
const std::string kLoading = "#0/BaseVideoLoading";
const std::string kAsked = "[AdManager] playRewardedAd() @ リワード再生開始。Event:KonaKaifuku";

class AdsVideoProgramTest : public ProgramOnHostFixture {
  protected:
    // A store whose powder stock is empty, its refill 600 s away.
    void SetUp() override {
        ProgramOnHostFixture::SetUp();
        ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "150 quit"}, "seeded").exitCode, 0);
        seed(live("seeded"), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
        seed(live("seeded"), "tenpuraStock", "0");
        seed(live("seeded"), "konaInterval", "600");
    }
    // Runs the script (and a quit) on a fresh copy of the seeded store; the run must end well.
    ProgramRun run(const std::vector<std::string>& script, int quitAt, const std::string& name) {
        copyOf("seeded", name);
        ProgramRun r = play(concat(script, {std::to_string(quitAt) + " quit"}), name);
        EXPECT_EQ(r.exitCode, 0) << name;
        return r;
    }
    // The tap (its "X Y") on the control at the end of `path`, found in a dump taken at the
    // last frame of the script's run.
    std::string find(const std::vector<std::string>& script, int frame, const std::string& path) {
        const std::string name = "probe" + std::to_string(++probes_);
        run(concat(script, {dumpAt(frame, name)}), frame + 1, name);
        const nlohmann::json d = at(name);
        const auto* o = object(d, path);
        EXPECT_TRUE(o && (*o)["shown"].get<bool>()) << path;
        if (!o) return "0 0";
        const std::string tap = tapOn(0, *o);
        return tap.substr(tap.find("tap ") + 4);
    }
    static std::string tap(int frame, const std::string& at) {
        return std::to_string(frame) + " tap " + at;
    }
    // Into the pot; the dish's refill button, the refill popup's video button, the offer's video
    // button; and the two buttons of the video that the offer brings.
    void findControls() {
        std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820"};
        dish = find(s, 599, "tenpuraStockKaifukuButton/mc/dummy");
        s.push_back(tap(600, dish));
        refillVideo = find(s, 629, "KonaKaifukuPop/mc/dougaButton/dummy");
        s.push_back(tap(630, refillVideo));
        offerVideo = find(s, 659, kOffer + "/mc/dougaButton/dummy");
        s.push_back(tap(660, offerVideo));
        videoStop = find(s, 662, kVideo + "/cancelButton");
        videoWatched = find(s, 662, kVideo + "/rewardButton");
        toOffer = {"70 tap 320 820", "72 tap 320 820", tap(600, dish), tap(630, refillVideo)};
    }
    std::string saved(const std::string& name, const std::string& key) {
        return rowsOf(live(name))[key];
    }

    std::string dish, refillVideo, offerVideo, videoStop, videoWatched;
    std::vector<std::string> toOffer;

  private:
    int probes_ = 0;
};

TEST_F(AdsVideoProgramTest, TheRefillVideoStoppedEarlyThenWatchedBehindTheLoadingPopup) {
    findControls();
    // Loaded long ago: the video comes at once, with no loading popup. 視聴を中断した after two
    // seconds: "canceled" a second after the close. Asked again at once: the next video is
    // loading, so the loading popup stands over the offer until it has loaded.
    std::vector<std::string> s = concat(toOffer, {tap(660, offerVideo), tap(720, videoStop)});
    std::vector<std::string> watch =
        concat(s, {dumpAt(662, "first"), dumpAt(745, "stopped"), dumpAt(755, "resumed"),
                   tap(756, offerVideo), "760 screenshot " + file("loading.png")});
    for (int f = 760; f <= 960; f += 10) watch.push_back(dumpAt(f, "w" + std::to_string(f)));
    ProgramRun r = run(watch, 961, "again");
    EXPECT_TRUE(shown(at("first"), kVideo));
    EXPECT_FALSE(shown(at("first"), kLoading));
    EXPECT_FALSE(shown(at("stopped"), kVideo));
    EXPECT_EQ(at("stopped")["frameRate"], 0) << "still suspended until the result";
    EXPECT_EQ(at("resumed")["frameRate"], 30);
    EXPECT_TRUE(
        r.logged("[AdManager] finishedRewardedAdCallback() @ リワード終了。Result: canceled"));
    EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), kAsked), 2) << "the offer asks again";
    const nlohmann::json asked = at("w760");
    ASSERT_TRUE(shown(asked, kLoading + "/cancelButton"));
    EXPECT_FALSE(shown(asked, kVideo));
    EXPECT_GT(indexOf(asked, kLoading), indexOf(asked, "#0/MainScene")) << "above the game";
    keep("loading.png", "ads_program_loading.png");
    int videoAt = 0;
    for (int f = 760; f <= 960 && !videoAt; f += 10)
        if (shown(at("w" + std::to_string(f)), kVideo)) videoAt = f;
    ASSERT_GT(videoAt, 0);
    EXPECT_NEAR((videoAt - 750) / 30.0, 5, 0.4) << "about 5 s of loading from the last result";
    EXPECT_FALSE(shown(at("w" + std::to_string(videoAt)), kLoading));

    // 最後まで視聴した: "finished" a second after the close, and the stock refilled.
    const int closed = videoAt + 5;
    r = run(concat(s, {tap(756, offerVideo), tap(closed, videoWatched),
                       dumpAt(closed + 25, "waiting"), dumpAt(closed + 40, "granted")}),
            closed + 100, "watched");
    EXPECT_NE(object(at("waiting"), kOffer), nullptr);
    EXPECT_EQ(at("waiting")["frameRate"], 0);
    EXPECT_EQ(at("granted")["frameRate"], 30);
    EXPECT_TRUE(
        r.logged("[AdManager] finishedRewardedAdCallback() @ リワード終了。Result: finished"));
    EXPECT_TRUE(r.logged("[MyAnalytics] sendEvent() @ Event: RV-KonaKaifuku"));
    EXPECT_EQ(saved("watched", "konaInterval"), "0");
    EXPECT_EQ(saved("watched", "tenpuraStock"), "25");
    EXPECT_EQ(saved("watched", "System.RVCount"), "1") << "the watched one only";
    ASSERT_EQ(idleOnTitle("watched").exitCode, 0);
    EXPECT_EQ(host.server.eventsReceived(), std::vector<std::string>{"RV-KonaKaifuku"});
}

TEST_F(AdsVideoProgramTest, TheLoadingPopupsCancelAndItsTimeOutBothGiveTheOfferBack) {
    findControls();
    const std::string cancel =
        find(concat(toOffer, {tap(660, offerVideo), tap(670, videoStop), tap(720, offerVideo)}),
             739, kLoading + "/cancelButton");
    struct Case {
        const char* what;
        std::string ids;  // the host's answer; "" for its own
        std::vector<std::string> script;
        int end;  // the frame by which the popup has gone
        std::string result;
    };
    const std::vector<Case> cases = {
        // The first video stopped at once: the next one is loading when the offer asks again;
        // the popup's cancel answers, and the offer asks once more.
        {"cancel",
         "",
         {tap(660, offerVideo), tap(670, videoStop), tap(720, offerVideo), tap(740, cancel),
          tap(760, offerVideo)},
         742,
         "canceled"},
        // No reward unit: nothing ever loads; after 30 s the video-failed notice.
        {"time-out",
         "max_in_and=is1&max_ban_and=ban1&max_rec_and=rec1",
         {tap(720, offerVideo)},
         720 + 30 * 30 + 2,
         "timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.ids.empty()) host.onlyIds(c.ids);
        host.server.clearRequests();
        const ProgramRun r =
            run(concat(toOffer,
                       concat(c.script, {dumpAt(c.end - 10, "before"), dumpAt(c.end, "after")})),
                c.end + 30, c.what);
        EXPECT_TRUE(shown(at("before"), kLoading));
        EXPECT_FALSE(shown(at("after"), kLoading));
        EXPECT_FALSE(shown(at("after"), kVideo));
        EXPECT_NE(object(at("after"), kOffer), nullptr) << "the offer is still there";
        EXPECT_EQ(object(at("after"), "MainScene/DougaMissPop") != nullptr, c.result == "timeout");
        EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), kAsked),
                  c.result == "canceled" ? 3 : 1);
        EXPECT_NE(saved(c.what, "konaInterval"), "0") << "nothing granted";
        EXPECT_EQ(saved(c.what, "System.RVCount"), "") << "nothing counted";
        ASSERT_EQ(idleOnTitle(c.what).exitCode, 0);
        EXPECT_TRUE(host.server.eventsReceived().empty()) << "nothing sent";
    }
}

}  // namespace
