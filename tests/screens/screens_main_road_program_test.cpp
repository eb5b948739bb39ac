// The player's main road through the real `pelmora`, from an empty storage folder: the title's
// intro, skipped by an early start and left by the next, the first pieces fired and merged,
// the idle bonus that makes the first ingredients affordable, the recipe book opened from the
// HUD, the purchase confirmed and its card built up part by part, and the store saved on quit.
// Controls are found by name in dumps; the same script, seed and clock give the same game, so
// each run repeats the one before and goes one step further.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/ProgramFixture.h"

namespace {
class ScreensMainRoadProgramTest : public ProgramFixture {
  protected:
    std::string dumpAt(int frame, const std::string& name) const {
        return std::to_string(frame) + " dump " + folder + "/" + name + ".json";
    }
    nlohmann::json at(const std::string& name) const { return dump(folder + "/" + name + ".json"); }
    static bool shown(const nlohmann::json& d, const std::string& suffix) {
        const auto* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
    static int frameOf(const nlohmann::json& d, const std::string& suffix) {
        const auto* o = object(d, suffix);
        return o ? (*o)["frame"].get<int>() : -1;
    }
    static double centreY(const nlohmann::json& o) {
        return o["bounds"]["y"].get<double>() + o["bounds"]["height"].get<double>() / 2;
    }
    static std::vector<std::string> concat(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // "X Y" of a dumped object's centre, dy below it.
    static std::string centreOf(const nlohmann::json& o, double dy = 0) {
        const auto& b = o["bounds"];
        const int x = static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2);
        const int y = static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2 + dy);
        return std::to_string(x) + " " + std::to_string(y);
    }
    // A screenshot of a run, kept in $PELMORA_ART_SHOTS when that is set, to be looked at.
    void keepShot(const std::string& name) const {
        ASSERT_TRUE(std::filesystem::exists(folder + "/" + name + ".png")) << name;
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS"))
            std::filesystem::copy_file(folder + "/" + name + ".png",
                                       std::string(dir) + "/program_" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // Runs the script with a quit after its last line; the run must end well.
    // A new storage folder starts as a game past the opening.
    void run(std::vector<std::string> script, int quitAt, const std::string& name) {
        if (!std::filesystem::exists(storage(name))) pastTutorials(name);
        script.push_back(std::to_string(quitAt) + " quit");
        last = play(script, name);
        ASSERT_EQ(last.exitCode, 0) << name;
    }
    ProgramRun last;
};
}  // namespace

TEST_F(ScreensMainRoadProgramTest, TheIntroShowsItsCuesAnEarlyStartSkipsAndTheNextEntersTheGame) {
    // The intro as dumped at the frames its cues stand on: the scene starts on step 11 and
    // plays its intro from frame 3 on that step, so frame f is dumped on step f + 8.
    std::vector<std::string> watch;
    for (int f : {24, 25, 48, 49, 96, 97, 104, 105})
        watch.push_back(dumpAt(f + 8, "intro" + std::to_string(f)));
    watch.push_back("113 screenshot " + folder + "/title.png");
    run(watch, 130, "intro");
    keepShot("title");
    for (int f : {24, 25, 48, 49, 96, 97, 104, 105})
        EXPECT_EQ(frameOf(at("intro" + std::to_string(f)), "TitleScene/titleMC"), f);
    // 25: the shrimp jumps out of the pot.
    EXPECT_FALSE(shown(at("intro24"), "titleMC/ebi"));
    EXPECT_TRUE(shown(at("intro25"), "titleMC/ebi"));
    // 49 (then 57, 65, 73, 81): a piece lands in the pot.
    const double above = centreY(*object(at("intro48"), "titleMC/tenpura1"));
    const double landed = centreY(*object(at("intro49"), "titleMC/tenpura1"));
    EXPECT_LT(above, landed - 5);
    EXPECT_NEAR(landed, 642, 3);
    // 97: the pieces merge into one.
    EXPECT_FALSE(shown(at("intro96"), "titleMC/mergedTenpura"));
    EXPECT_TRUE(shown(at("intro97"), "titleMC/mergedTenpura"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(shown(at("intro97"), "titleMC/tenpura" + std::to_string(n))) << n;
    for (const char* b : {"startButton", "privacyPolicyButton", "friendButton", "shareButton"})
        EXPECT_TRUE(shown(at("intro105"), std::string("titleMC/") + b)) << b;

    // A press at frame 32 skips to 104; the intro rests at 105; the next press starts.
    run({"40 tap 320 820", dumpAt(40, "skip40"), dumpAt(41, "skip41"), dumpAt(60, "skip60"),
         "62 tap 320 820", dumpAt(120, "game")},
        121, "skip");
    EXPECT_EQ(frameOf(at("skip40"), "TitleScene/titleMC"), 104);
    EXPECT_EQ(frameOf(at("skip41"), "TitleScene/titleMC"), 105);
    EXPECT_EQ(frameOf(at("skip60"), "TitleScene/titleMC"), 105);
    EXPECT_NE(object(at("skip60"), "#0/TitleScene"), nullptr) << "the skip leaves the title up";
    EXPECT_EQ(object(at("game"), "#0/TitleScene"), nullptr);
    EXPECT_NE(object(at("game"), "#0/MainScene"), nullptr);
    EXPECT_EQ(std::count(last.lines.begin(), last.lines.end(), "[Main] 次のシーン: MainScene"), 1);
}

TEST_F(ScreensMainRoadProgramTest, FromAnEmptyStoreTheFirstPurchaseIsBoughtThroughTheRecipeBook) {
    // Eight pieces fired; two of them dragged together make the first level 2.
    auto base = launches(8);
    run(concat(base, {dumpAt(460, "pot")}), 461, "pot");
    std::vector<nlohmann::json> pieces;
    const nlohmann::json pot = at("pot");
    for (const auto& o : pot["objects"])
        if (o.value("class", "") == "Tenpura" &&
            o["path"].get<std::string>().rfind("#0/MainScene/#", 0) == 0 && o["shown"].get<bool>())
            pieces.push_back(o);
    ASSERT_EQ(pieces.size(), 8u);
    // The held copy stands 25 above the finger: the finger ends below the other piece.
    base.push_back("461 drag " + centreOf(pieces[0]) + " " + centreOf(pieces[1], 25) + " 8");

    // The record card, closed once its close button is in.
    std::vector<std::string> watch = base;
    for (int f = 540; f <= 760; f += 20) watch.push_back(dumpAt(f, "card" + std::to_string(f)));
    run(watch, 761, "card");
    int cardClose = 0;
    for (int f = 540; f <= 760 && !cardClose; f += 20)
        if (shown(at("card" + std::to_string(f)), "NewTenpuraEnsyutsu/mc/closeButton"))
            cardClose = f;
    ASSERT_GT(cardClose, 0) << "the first record's card";
    base.push_back(tapOn(cardClose + 1, *object(at("card" + std::to_string(cardClose)),
                                                "NewTenpuraEnsyutsu/mc/closeButton/dummy")));
    // Fourteen minutes away (no reboot yet): the pot's income waits as the idle bonus.
    const int away = cardClose + 40;
    for (const std::string& l :
         {std::to_string(away) + " deactivate", std::to_string(away + 1) + " advance-clock 840",
          std::to_string(away + 2) + " activate"})
        base.push_back(l);
    run(concat(base, {dumpAt(away + 40, "bonus")}), away + 41, "bonus");
    const nlohmann::json bonus = at("bonus");
    const auto* ok = object(bonus, "MainScene/HouchiBonusPop/mc/okButton/dummy");
    ASSERT_NE(ok, nullptr) << "the idle bonus is offered on the way back";
    base.push_back(tapOn(away + 41, *ok));

    // The HUD's recipe button opens the book; its buy button can buy now.
    const int book = away + 70;
    const auto* hud = object(bonus, "MainScene/reshipiButton/mc/dummy");
    ASSERT_NE(hud, nullptr);
    base.push_back(tapOn(book, *hud));
    run(concat(base, {dumpAt(book + 15, "book"),
                      std::to_string(book + 15) + " screenshot " + folder + "/book.png"}),
        book + 16, "book");
    keepShot("book");
    const nlohmann::json open = at("book");
    EXPECT_EQ(frameOf(open, "#0/MainScene/ReshipiPop"), 11) << "open, at rest";
    EXPECT_EQ(frameOf(open, "ReshipiPop/mc/nextTenpuraBuyButton"), 1) << "it can buy";
    EXPECT_EQ(object(open, "ReshipiPop/mc/nextTenpuraNameText")->value("text", ""), "玉ねぎ天");
    EXPECT_EQ(object(open, "ReshipiPop/mc/tenpuraLevelHaniMaxText")->value("text", ""), "1");
    const double before = std::stod(rowsOf(live("book"))["money"]);
    ASSERT_GE(before, 59520);
    base.push_back(tapOn(book + 16, *object(open, "ReshipiPop/mc/nextTenpuraBuyButton/dummy")));
    run(concat(base, {dumpAt(book + 30, "confirm")}), book + 31, "confirm");
    const nlohmann::json confirm = at("confirm");
    const auto* buy = object(confirm, "NextTenpuraBuyKakuninPop/mc/nextTenpuraBuyButton/dummy");
    ASSERT_NE(buy, nullptr);
    const int bought = book + 31;
    base.push_back(tapOn(bought, *buy));

    // The card builds up: a dump every third frame tells when each part started (a part seen
    // playing at frame k started k - 3 steps before; the shortest plays three frames before
    // its last), and its close button shows at the end.
    const std::vector<std::string> parts = {"ribon",
                                            "waku",
                                            "nextTenpuraNoWaku",
                                            "nextTenpuraNameWaku",
                                            "nextTenpuraDish",
                                            "crackerLeft",
                                            "crackerRight",
                                            "nextTenpuraSetsumeiWaku",
                                            "nextTenpuraName2Waku",
                                            "cameraButton"};
    const int from2 = bought + 1, to2 = bought + 190;
    std::vector<std::string> celebrate = base;
    for (int f = from2; f <= to2; f += 3) celebrate.push_back(dumpAt(f, "c" + std::to_string(f)));
    run(celebrate, to2 + 1, "celebrate");
    std::map<std::string, int> started, length;
    int closeShown = 0;
    for (int f = from2; f <= to2; f += 3) {
        const nlohmann::json d = at("c" + std::to_string(f));
        for (const std::string& p : parts) {
            const auto* o = object(d, "NextTenpuraBuyKanryouPop/mc/" + p);
            ASSERT_NE(o, nullptr) << p;
            const int k = (*o)["frame"].get<int>();
            length[p] = (*o)["totalFrames"].get<int>();
            if (!started.count(p) && k >= 3 && k < length[p]) started[p] = f - (k - 3);
        }
        if (!closeShown && shown(d, "NextTenpuraBuyKanryouPop/mc/closeButton")) closeShown = f;
    }
    auto end = [&](const std::string& p) { return started[p] + length[p] - 3; };
    ASSERT_EQ(started.size(), parts.size());
    EXPECT_EQ(started["waku"], end("ribon") + 2);
    EXPECT_EQ(started["nextTenpuraNoWaku"], end("waku"));
    EXPECT_EQ(started["nextTenpuraNameWaku"], end("nextTenpuraNoWaku"));
    EXPECT_EQ(started["nextTenpuraDish"], end("nextTenpuraNameWaku"));
    EXPECT_EQ(started["crackerLeft"], end("nextTenpuraDish") + 4);
    EXPECT_EQ(started["crackerRight"], started["crackerLeft"]);
    EXPECT_EQ(started["nextTenpuraSetsumeiWaku"], end("crackerLeft") + 4);
    EXPECT_EQ(started["nextTenpuraName2Waku"], end("nextTenpuraSetsumeiWaku") + 9);
    EXPECT_EQ(started["cameraButton"], end("nextTenpuraName2Waku") + 4);
    // Shown in the step the share button's entrance ends (or the dump just after it).
    ASSERT_GT(closeShown, 0);
    EXPECT_LE(closeShown - end("cameraButton"), 2);
    EXPECT_GE(closeShown, end("cameraButton"));
    const nlohmann::json done = at("c" + std::to_string(closeShown));
    EXPECT_EQ(object(done, "NextTenpuraBuyKanryouPop/mc/nextTenpuraNoWaku/mc/nextTenpuraNoText")
                  ->value("text", ""),
              "NO.002");

    // Closed; the game is saved on quit. Beside it, the same play that stops before the buy.
    base.push_back(
        tapOn(closeShown + 1, *object(done, "NextTenpuraBuyKanryouPop/mc/closeButton/dummy")));
    const int quit = closeShown + 40;
    run(concat(base, {std::to_string(closeShown) + " screenshot " + folder + "/card.png",
                      dumpAt(quit - 1, "after")}),
        quit, "bought");
    keepShot("card");
    EXPECT_EQ(object(at("after"), "#0/MainScene/NextTenpuraBuyKanryouPop"), nullptr);
    EXPECT_EQ(std::count(last.lines.begin(), last.lines.end(),
                         "[MyAnalytics] sendEventUnique() @ Event: tenpuraBuy-002"),
              1);
    std::vector<std::string> noBuy(base.begin(), base.end() - 2);  // up to the confirmation
    run(noBuy, quit, "kept");
    const Rows with = rowsOf(live("bought")), without = rowsOf(live("kept"));
    EXPECT_EQ(with.at("tenpuraBuyMaxLevel"), "2");
    EXPECT_EQ(with.at("reshipiPageNo"), "2");
    EXPECT_EQ(without.at("tenpuraBuyMaxLevel"), "1");
    EXPECT_DOUBLE_EQ(std::stod(without.at("money")) - std::stod(with.at("money")), 59520)
        << "the price, and nothing else, was paid";
}
