// The menu through the real `pelmora`: opened from the HUD's button found in a dump, its track
// stepped and saved; in a testers' build its review button saves and leads to the test log,
// whose close button leads back. And the store-review prompt after the first record 7.
#include <stdlib.h>

#include <string>
#include <vector>

#include "support/ProgramFixture.h"

namespace {
// Drives the whole program from a script of frame-numbered taps and judges it by JSON dumps of the
// stage. A test grows one script: it runs to a frame, finds a control in the dump, appends a tap
// on it for the next frame, then runs again from the start to a later frame. A step therefore
// relies on the earlier taps playing out the same way in each replay. State between runs sits in
// saves looked up by run name, so a name is prepared before it is first played.
class ScreensMenuProgramTest : public ProgramFixture {
  protected:
    void TearDown() override {
        // The variable belongs to the test process and would outlast the test. Clearing it here
        // also covers a test body that a failed ASSERT left early.
        unsetenv("PELMORA_TEST_BUILD");
        ProgramFixture::TearDown();
    }
    // A missing object counts as not shown, so a false result alone doesn't tell hidden from
    // absent. Tests that need absence compare object() with nullptr instead.
    static bool shown(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
    // Gives "(none)" both for a missing object and for one without a text field, so a wrong path
    // fails the comparison with a readable value rather than a crash.
    static std::string textOf(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && o->contains("text") ? (*o)["text"].get<std::string>() : "(none)";
    }
    // The script so far and a dump at `frame`, then a quit; the dump.
    nlohmann::json runTo(std::vector<std::string> script, int frame, const std::string& name) {
        // The script is taken by value, so the dump and quit lines added here stay out of the
        // caller's list, which can go on growing for the next replay.
        script.push_back(std::to_string(frame) + " dump " + folder + "/" + name + ".json");
        script.push_back(std::to_string(frame + 1) + " quit");
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(play(script, name).exitCode, 0) << name;
        return dump(folder + "/" + name + ".json");
    }
};
}  // namespace

TEST_F(ScreensMenuProgramTest, TheMenuStepsTheTrackAndATestersReviewButtonSavesAndShowsTheLog) {
    // Each run below plays under its own name, so each of these names has to be past the
    // tutorials. A new run name needs adding here too.
    for (const char* name : {"pot", "menu", "next", "log", "back", "player"}) pastTutorials(name);
    std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820"};
    const nlohmann::json pot = runTo(s, 200, "pot");
    // The pointer is dereferenced on the next line, so a missing button must end the test here.
    ASSERT_NE(object(pot, "header/menuButton/dummy"), nullptr);
    // The dump shows frame 200 and the tap falls on 201, so the button is still where the dump
    // found it.
    s.push_back(tapOn(201, *object(pot, "header/menuButton/dummy")));
    const nlohmann::json menu = runTo(s, 240, "menu");
    ASSERT_TRUE(shown(menu, "MainScene/MenuPop"));
    EXPECT_EQ(textOf(menu, "MenuPop/mc/bgmNameText"), "1.PELMORA");
    s.push_back(tapOn(241, *object(menu, "MenuPop/mc/soundNextButton/dummy")));
    const nlohmann::json next = runTo(s, 250, "next");
    EXPECT_EQ(textOf(next, "MenuPop/mc/bgmNameText"), "2.PELMORA2");
    // The stored number counts from 0 while the label counts from 1: the second track reads
    // "2.PELMORA2" and is saved as 1.
    EXPECT_EQ(rowsOf(live("next"))["bgmNo"], "1");

    // A testers' build: the review button saves, then the log.
    setenv("PELMORA_TEST_BUILD", "1", 1);
    // The button's place comes from the dump made without the variable. The replay that follows
    // runs the whole script with it set, the earlier taps included.
    s.push_back(tapOn(251, *object(next, "MenuPop/mc/reviewButton/dummy")));
    const nlohmann::json log = runTo(s, 330, "log");
    ASSERT_NE(object(log, "#0/LogScene"), nullptr);
    // The log replaces the game scene at the root rather than opening over it.
    EXPECT_EQ(object(log, "#0/MainScene"), nullptr);
    EXPECT_EQ(textOf(log, "LogScene/mc/rewardCpmText"), "1800円");
    // Nothing in this run has counted a reward view, so both the number and the estimate below it
    // stand at zero.
    EXPECT_EQ(textOf(log, "LogScene/mc/rewardNumText"), "0回");
    EXPECT_EQ(textOf(log, "LogScene/mc/ltvText"), "0円");
    s.push_back(tapOn(331, *object(log, "LogScene/mc/closeButton/dummy")));
    const nlohmann::json back = runTo(s, 420, "back");
    EXPECT_NE(object(back, "#0/MainScene"), nullptr) << "back in the game";
    EXPECT_EQ(object(back, "#0/LogScene"), nullptr);

    // A player's build never leads there.
    unsetenv("PELMORA_TEST_BUILD");
    // The same script and frame as the log run, so the variable is the only difference. The close
    // tap for frame 331 is still in the script, but the dump at 330 comes before it.
    const nlohmann::json player = runTo(s, 330, "player");
    EXPECT_EQ(object(player, "#0/LogScene"), nullptr);
    EXPECT_TRUE(shown(player, "MainScene/MenuPop")) << "the menu stays open";
}

TEST_F(ScreensMenuProgramTest, TheFirstRecordSevenCardLeadsIntoTheReviewPromptsChainToItsLastCard) {
    // Record 6 with two pieces of 6 on the put ring: their merge is the first 7.
    for (const char* name : {"pot", "card", "prompt", "second", "last"}) pastTutorials(name);
    // Builds a stored list of exactly 25 lines, filling up with "0": two sixes become "6", "6" and
    // 23 zeros, each ended by a newline.
    auto list = [](std::vector<std::string> v) {
        v.resize(25, "0");
        std::string s;
        for (const std::string& x : v) s += x + "\n";
        return s;
    };
    // Each replay starts from its own save, so all five need the same two pieces or the drag at
    // frame 200 would find nothing to merge.
    for (const char* name : {"pot", "card", "prompt", "second", "last"})
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"tenpuraMaxLevel", "6"},
                 {"tenpuraLevels", list({"6", "6"})},
                 {"tenpuraPointXs", list({"140", "500"})},
                 {"tenpuraPointYs", list({"554", "554"})}})
            seed(live(name), key, value);
    std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820"};
    // Stops at 199 so that the positions read here are those just before the drag at 200.
    const nlohmann::json pot = runTo(s, 199, "pot");
    std::vector<const nlohmann::json*> pieces;
    // Keeps the visible pieces whose path goes on with "#" directly after MainScene, which leaves
    // out Tenpura clips nested in named parts of the scene. The pointers reach into pot, so pot
    // has to outlive them.
    for (const auto& o : pot["objects"])
        if (o.value("class", "") == "Tenpura" &&
            o["path"].get<std::string>().rfind("#0/MainScene/#", 0) == 0 && o["shown"].get<bool>())
            pieces.push_back(&o);
    ASSERT_EQ(pieces.size(), 2u);
    // The middle of the bounds as "x y" for the script, cut to whole numbers: x 100 with width 81
    // gives 140. dy moves the point down.
    auto centre = [](const nlohmann::json& o, double dy) {
        const auto& b = o["bounds"];
        return std::to_string(
                   static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2)) +
               " " +
               std::to_string(
                   static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2 + dy));
    };
    // Carries the first piece onto the second, ending 25 below its centre.
    s.push_back("200 drag " + centre(*pieces[0], 0) + " " + centre(*pieces[1], 25) + " 8");
    const nlohmann::json card = runTo(s, 440, "card");
    ASSERT_TRUE(shown(card, "NewTenpuraEnsyutsu/mc/closeButton")) << "the record 7 card";
    s.push_back(tapOn(441, *object(card, "NewTenpuraEnsyutsu/mc/closeButton/dummy")));

    const nlohmann::json prompt = runTo(s, 480, "prompt");
    ASSERT_TRUE(shown(prompt, "MainScene/ReviewPop1")) << "the first question";
    s.push_back(tapOn(481, *object(prompt, "ReviewPop1/mc/reviewButton1/dummy")));
    const nlohmann::json second = runTo(s, 520, "second");
    ASSERT_TRUE(shown(second, "MainScene/ReviewPop2")) << "its first answer asks again";
    // The answered popup is gone from the stage, not merely hidden.
    EXPECT_EQ(object(second, "MainScene/ReviewPop1"), nullptr);
    s.push_back(tapOn(521, *object(second, "ReviewPop2/mc/reviewButton1/dummy")));
    const nlohmann::json last = runTo(s, 560, "last");
    EXPECT_TRUE(shown(last, "MainScene/ReviewPop3")) << "the last card";
    EXPECT_EQ(object(last, "MainScene/ReviewPop2"), nullptr);
}

TEST_F(ScreensMenuProgramTest,
       TheTestLogListsAtMostAThousandEntriesInAWindowDownToTheDisplaysFoot) {
    // A log longer than the cap, as a new game's placeholder can leave it past the thousandth
    // entry; each entry numbered by its place.
    constexpr int kStored = 1200;
    // Each column opens with a placeholder line, so real entries start at index 1 and each column
    // holds 1201 lines. The three must stay equally long, as one entry is spread over them.
    std::string skips = "0\n", events = "\n", nums = "0\n";
    for (int i = 1; i <= kStored; ++i) {
        skips += "0\n";
        events += "NEW天ぷら" + std::to_string(i) + "\n";
        nums += std::to_string(i) + "\n";
    }
    // The list's window reaches as far down as the display: the tall phone shows 75 more
    // below the stage.
    struct Case {
        std::string platform;
        double maskHeight;
    };
    setenv("PELMORA_TEST_BUILD", "1", 1);
    // 785 is the desktop's 710 plus the 75 extra below the stage.
    for (const Case& c : {Case{"desktop", 710}, Case{"ios", 785}}) {
        SCOPED_TRACE(c.platform);
        const std::string& name = c.platform;
        pastTutorials(name);
        seed(live(name), "logSkip", skips);
        seed(live(name), "logEvent", events);
        seed(live(name), "logNum", nums);
        // Hides the fixture's runTo. Here the save name stays the platform's for all three runs
        // and only the output files take the name in `as`. The screenshot needs a frame of its
        // own, so the quit comes two frames after the dump.
        auto runTo = [&](std::vector<std::string> script, int frame, const std::string& as) {
            const std::string file = folder + "/" + as + ".json";
            script.push_back(std::to_string(frame) + " dump " + file);
            script.push_back(std::to_string(frame + 1) + " screenshot " + folder + "/" + as +
                             ".png");
            script.push_back(std::to_string(frame + 2) + " quit");
            EXPECT_EQ(play(script, name, {"--platform", c.platform}).exitCode, 0) << as;
            return dump(file);
        };
        std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820"};
        const nlohmann::json pot = runTo(s, 200, name + "_pot");
        ASSERT_NE(object(pot, "header/menuButton/dummy"), nullptr);
        s.push_back(tapOn(201, *object(pot, "header/menuButton/dummy")));
        const nlohmann::json menu = runTo(s, 240, name + "_menu");
        ASSERT_NE(object(menu, "MenuPop/mc/reviewButton/dummy"), nullptr);
        s.push_back(tapOn(241, *object(menu, "MenuPop/mc/reviewButton/dummy")));
        const nlohmann::json log = runTo(s, 320, name + "_log");
        ASSERT_NE(object(log, "#0/LogScene"), nullptr);

        // Each row's fields, in the list's order.
        std::size_t rows = 0;
        std::vector<std::string> shownEvents, shownNums;
        for (const auto& o : log["objects"]) {
            const std::string path = o["path"].get<std::string>();
            if (path.find("LogScene/mc/container/") == std::string::npos) continue;
            // The comparison adds 1 for a row and 0 for anything else in the container.
            rows += o.value("class", "") == "LogScrollContent";
            // The length test comes first because subtracting 10 from a shorter path would wrap
            // round, size() being unsigned.
            if (path.size() > 10 && path.substr(path.size() - 10) == "/eventText")
                shownEvents.push_back(o["text"].get<std::string>());
            else if (path.size() > 8 && path.substr(path.size() - 8) == "/numText")
                shownNums.push_back(o["text"].get<std::string>());
        }
        EXPECT_EQ(rows, 1000u) << "at most a thousand rows";
        // Fatal, since the checks below index up to 999.
        ASSERT_EQ(shownEvents.size(), 1000u);
        ASSERT_EQ(shownNums.size(), 1000u);
        // The placeholder gets no row: the first row is entry 1 and the last is entry 1000,
        // leaving 1001 to 1200 undrawn.
        EXPECT_EQ(shownEvents[0], "NEW天ぷら1") << "row i is entry i";
        EXPECT_EQ(shownEvents[999], "NEW天ぷら1000");
        EXPECT_EQ(shownNums[999], "1000");
        const nlohmann::json* mask = object(log, "LogScene/mc/logScrollMask");
        ASSERT_NE(mask, nullptr);
        EXPECT_DOUBLE_EQ((*mask)["bounds"]["height"].get<double>(), c.maskHeight);
        // The cap limits only what is drawn. After three runs on this save the column still has
        // all its lines.
        EXPECT_EQ(rowsOf(live(name))["logNum"], nums) << "the stored log is left as it was";
    }
}
