// The opening tutorial through the real `pelmora`, from an empty storage folder: the first
// shots and merge under the fingers, the message window's rows moved on by taps, the choice
// buttons, the how-to pages, the lifted controls and the rebuild; and a restart part-way.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "clips/CompleteEnsyutsu.h"
#include "support/ProgramFixture.h"

namespace {
class SceneTutorialProgramTest : public ProgramFixture {
  protected:
    static bool shown(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
    static std::string centreOf(const nlohmann::json& o, double dy = 0) {
        const auto& b = o["bounds"];
        return std::to_string(
                   static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2)) +
               " " +
               std::to_string(
                   static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2 + dy));
    }
    static std::vector<const nlohmann::json*> potPieces(const nlohmann::json& d) {
        std::vector<const nlohmann::json*> out;
        for (const auto& o : d["objects"])
            if (o.value("class", "") == "Tenpura" &&
                o["path"].get<std::string>().rfind("#0/MainScene/#", 0) == 0 &&
                o["shown"].get<bool>())
                out.push_back(&o);
        return out;
    }
    std::string dumpFile(const std::string& run, int frame) const {
        return folder + "/" + run + "_" + std::to_string(frame) + ".json";
    }
    // One run of the script on a fresh storage folder named `run`, with dumps at the frames
    // given and a quit after `quitAt`; the dumps by frame.
    std::map<int, nlohmann::json> runWithDumps(std::vector<std::string> script,
                                               const std::vector<int>& at, int quitAt,
                                               const std::string& run) {
        for (int f : at) script.push_back(std::to_string(f) + " dump " + dumpFile(run, f));
        script.push_back(std::to_string(quitAt) + " quit");
        EXPECT_EQ(play(script, run).exitCode, 0) << run;
        std::map<int, nlohmann::json> out;
        for (int f : at) out[f] = dump(dumpFile(run, f));
        return out;
    }

    // Into the pot from an empty store, the first two shots, then (once a dump has shown
    // where they landed) the merge; the frame of the record card's close tap comes after.
    std::vector<std::string> throughTheFirstMerge() {
        std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820", "200 tap 320 924",
                                   "230 tap 320 924"};
        auto d = runWithDumps(s, {330}, 331, "shots");
        auto pieces = potPieces(d[330]);
        EXPECT_EQ(pieces.size(), 2u);
        if (pieces.size() < 2) return s;
        // The held copy stands 25 above the finger: the finger ends below the other piece.
        s.push_back("331 drag " + centreOf(*pieces[0]) + " " + centreOf(*pieces[1], 25) + " 8");
        return s;
    }

    // Taps that move the opening on whatever step it stands at: on the window (where the
    // second choice button lies) and, 12 frames later, where the how-to popup's close button
    // lies (the window again while it shows).
    static std::vector<std::string> tapsFrom(int from, int count) {
        std::vector<std::string> s;
        for (int i = 0; i < count; ++i) {
            s.push_back(std::to_string(from + kTapEvery * i) + " tap 460 560");
            s.push_back(std::to_string(from + kTapEvery * i + 12) + " tap 320 890");
        }
        return s;
    }
    static constexpr int kTapEvery = 25;
};
}  // namespace

TEST_F(SceneTutorialProgramTest, ANewPlayerIsTaughtByTheOpeningToItsRebuildAndItIsSaved) {
    // Before the first shot: what the opening hides, and the tap finger on the dish.
    {
        auto d = runWithDumps({"70 tap 320 820", "72 tap 320 820"}, {180}, 181, "start");
        const nlohmann::json& start = d[180];
        for (const char* hidden :
             {"MainScene/missionKanban", "MainScene/kisekaeButton", "MainScene/itemButton",
              "MainScene/zukanButton", "MainScene/gacha"})
            EXPECT_FALSE(shown(start, hidden)) << hidden;
        ASSERT_TRUE(shown(start, "MainScene/TutorialYubi1"));
        const auto* finger = object(start, "MainScene/TutorialYubi1");
        const auto* dish = object(start, "MainScene/dish/dummy");
        ASSERT_NE(dish, nullptr);
        EXPECT_NEAR((*finger)["bounds"]["x"].get<double>(), (*dish)["bounds"]["x"].get<double>(),
                    120);
        EXPECT_EQ(object(start, "MainScene/TutorialMessage"), nullptr);
    }

    // The switched-off menu button and dish take no taps: a third shot does not fire.
    std::vector<std::string> base = throughTheFirstMerge();
    {
        std::vector<std::string> s = base;
        s.insert(s.begin() + 4, "260 tap 320 924");
        auto d = runWithDumps(s, {300, 329}, 330, "blocked");
        EXPECT_EQ(potPieces(d[300]).size(), 2u) << "the dish is off once two pieces are in";
        EXPECT_TRUE(shown(d[300], "MainScene/TutorialYubi2")) << "the glide finger";
        EXPECT_FALSE(shown(d[300], "MainScene/TutorialYubi1"));
    }

    // The merge's record card, closed once its close button is in.
    std::vector<int> cardAt;
    for (int f = 400; f <= 700; f += 20) cardAt.push_back(f);
    auto cards = runWithDumps(base, cardAt, 701, "card");
    int close = 0;
    for (int f : cardAt)
        if (!close && shown(cards[f], "NewTenpuraEnsyutsu/mc/closeButton")) close = f;
    ASSERT_GT(close, 0) << "the first record's card";
    EXPECT_TRUE(shown(cards[close], "MainScene/kisekaeButton")) << "shown while the card plays";
    EXPECT_TRUE(shown(cards[close], "MainScene/gacha"));
    EXPECT_FALSE(shown(cards[close], "MainScene/itemButton"));
    base.push_back(
        tapOn(close + 1, *object(cards[close], "NewTenpuraEnsyutsu/mc/closeButton/dummy")));

    // The rows, the choice, the how-to pages and the pointers, tap by tap, dumped just
    // before each tap.
    const int from = close + 40;
    std::vector<std::string> s = base;
    for (const std::string& l : tapsFrom(from, 60)) s.push_back(l);
    std::vector<int> at;
    for (int i = 0; i < 60; ++i) {
        at.push_back(from + kTapEvery * i - 1);
        at.push_back(from + kTapEvery * i + 11);
    }
    auto d = runWithDumps(s, at, at.back() + 2, "opening");

    std::set<std::string> rows;
    std::set<std::string> seen;
    int rebuilt = 0;
    for (int f : at) {
        const nlohmann::json& j = d[f];
        if (const auto* text = object(j, "TutorialMessage/mc/messageText"))
            if (shown(j, "MainScene/TutorialMessage"))
                rows.insert((*text)["text"].get<std::string>());
        for (const char* o :
             {"MainScene/TutorialSelectButtonMC", "MainScene/AsobikataPop",
              "MainScene/TutorialYubi3", "MainScene/menuButton", "MainScene/MenuPop"})
            if (shown(j, o)) seen.insert(o);
        if (const auto* pop = object(j, "AsobikataPop/mc/nextButton")) {
            EXPECT_FALSE((*pop)["visible"].get<bool>()) << "only the close button is offered";
        }
        // The lifted menu button stands in the scene, in front of the window.
        if (object(j, "MainScene/menuButton")) {
            EXPECT_EQ(object(j, "header/menuButton"), nullptr);
        }
        if (!rebuilt && shown(j, "MainScene/itemButton")) rebuilt = f;
        if (!rebuilt) {
            EXPECT_FALSE(shown(j, "MainScene/itemButton"));
        }
    }
    EXPECT_GE(rows.size(), 25u) << "the rows of the table, one after another";
    for (const char* o : {"MainScene/TutorialSelectButtonMC", "MainScene/AsobikataPop",
                          "MainScene/TutorialYubi3", "MainScene/menuButton"})
        EXPECT_TRUE(seen.count(o)) << o;
    EXPECT_FALSE(seen.count("MainScene/MenuPop")) << "the lifted menu button takes no tap";
    ASSERT_GT(rebuilt, 0) << "the scene rebuilt at the end";
    const nlohmann::json& after = d[rebuilt];
    EXPECT_EQ(object(after, "MainScene/TutorialMessage"), nullptr);
    EXPECT_TRUE(shown(after, "MainScene/zukanButton"));
    EXPECT_NE(object(after, "header/menuButton"), nullptr) << "the menu button back in the header";

    // The same play up to the rebuild, then a quit: the opening is saved as seen, with the pot
    // it made.
    std::vector<std::string> upTo;
    for (const std::string& l : s)
        if (std::stoi(l) <= rebuilt) upTo.push_back(l);
    upTo.push_back(std::to_string(rebuilt + 1) + " screenshot " + folder + "/rebuilt.png");
    upTo.push_back(std::to_string(rebuilt + 2) + " quit");
    ASSERT_EQ(play(upTo, "saved").exitCode, 0);
    Rows rowsSaved = rowsOf(live("saved"));
    EXPECT_EQ(std::stoi(rowsSaved["tutorialFlg"]) & 1, 1);
    EXPECT_EQ(rowsSaved["tutorialOpeningEvent"], "0");
    EXPECT_EQ(rowsSaved["tenpuraMaxLevel"], "2");

    // A later start goes straight into the game: no opening again.
    ASSERT_EQ(
        play({"70 tap 320 820", "72 tap 320 820", "200 dump " + folder + "/next.json", "201 quit"},
             "saved")
            .exitCode,
        0);
    const nlohmann::json next = dump(folder + "/next.json");
    EXPECT_EQ(object(next, "MainScene/TutorialYubi1"), nullptr);
    EXPECT_TRUE(shown(next, "MainScene/itemButton"));
}

TEST_F(SceneTutorialProgramTest, AStartAfterAQuitPartWayThroughTheOpeningGivesAFreshGame) {
    // Shots, the merge and a few rows, then the game is closed mid-opening.
    std::vector<std::string> s = throughTheFirstMerge();
    s.push_back("560 tap 320 560");
    for (const std::string& l : tapsFrom(600, 6)) s.push_back(l);
    s.push_back("780 dump " + folder + "/mid.json");
    s.push_back("781 quit");
    ASSERT_EQ(play(s, "mid").exitCode, 0);
    const nlohmann::json mid = dump(folder + "/mid.json");
    ASSERT_TRUE(shown(mid, "MainScene/TutorialMessage")) << "quit while the window shows";
    Rows before = rowsOf(live("mid"));
    ASSERT_GT(std::stoi(before["tutorialOpeningEvent"]), 6);
    ASSERT_EQ(std::stoi(before["tutorialFlg"]) & 1, 0);

    ASSERT_EQ(
        play({"70 tap 320 820", "72 tap 320 820", "180 dump " + folder + "/again.json", "181 quit"},
             "mid")
            .exitCode,
        0);
    const nlohmann::json again = dump(folder + "/again.json");
    EXPECT_TRUE(shown(again, "MainScene/TutorialYubi1")) << "the opening from its first step";
    EXPECT_EQ(object(again, "MainScene/TutorialMessage"), nullptr);
    EXPECT_TRUE(potPieces(again).empty()) << "an empty pot";
    Rows fresh = rowsOf(live("mid"));
    EXPECT_EQ(fresh["tenpuraMaxLevel"], "1");
    EXPECT_EQ(fresh["tenpuraStock"], "25") << "no shot fired in the fresh game";
}

TEST_F(SceneTutorialProgramTest,
       TheFirstLevel200BringsTheEndingItsCertificateASaveAndTheGoldenRadish) {
    // A save at record 199 with two pieces of 199 on the put ring, the story seen but its end.
    ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "200 quit"}, "seed").exitCode, 0);
    auto list = [](std::vector<std::string> v) {
        v.resize(25, "0");
        std::string s;
        for (const std::string& x : v) s += x + "\n";
        return s;
    };
    const std::vector<std::pair<std::string, std::string>> values = {
        {"tutorialFlg",
         std::to_string(StatusManager::TUTORIAL_ALL_END & ~StatusManager::TUTORIAL_ENDING)},
        {"tenpuraMaxLevel", "199"},
        {"tenpuraBuyMaxLevel", "150"},
        {"tenpuraLevels", list({"199", "199"})},
        {"tenpuraPointXs", list({"140", "500"})},
        {"tenpuraPointYs", list({"554", "554"})}};
    for (const auto& [key, value] : values) seed(live("seed"), key, value);
    auto fromSeed = [&](std::vector<std::string> script, const std::vector<int>& at, int quitAt,
                        const std::string& run) {
        std::error_code ec;
        std::filesystem::remove_all(storage(run), ec);
        std::filesystem::copy(storage("seed"), storage(run),
                              std::filesystem::copy_options::recursive);
        for (int f : at) script.push_back(std::to_string(f) + " dump " + dumpFile(run, f));
        script.push_back(std::to_string(quitAt) + " quit");
        EXPECT_EQ(play(script, run).exitCode, 0) << run;
        std::map<int, nlohmann::json> out;
        for (int f : at) out[f] = dump(dumpFile(run, f));
        return out;
    };

    std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820"};
    auto d = fromSeed(s, {199}, 200, "pot");
    auto pieces = potPieces(d[199]);
    ASSERT_EQ(pieces.size(), 2u);
    s.push_back("200 drag " + centreOf(*pieces[0]) + " " + centreOf(*pieces[1], 25) + " 8");
    std::vector<int> cardAt;
    for (int f = 260; f <= 560; f += 20) cardAt.push_back(f);
    d = fromSeed(s, cardAt, 561, "card");
    int close = 0;
    for (int f : cardAt)
        if (!close && shown(d[f], "NewTenpuraEnsyutsu/mc/closeButton")) close = f;
    ASSERT_GT(close, 0) << "the card of level 200";
    EXPECT_EQ(object(d[close], "MainScene/TutorialMessage"), nullptr) << "the card comes first";
    s.push_back(tapOn(close + 1, *object(d[close], "NewTenpuraEnsyutsu/mc/closeButton/dummy")));

    // The rows, tap by tap on the window, until the certificate's close button is in.
    const int from = close + 40;
    std::vector<int> at;
    for (int i = 0; i < 120; ++i) {
        s.push_back(std::to_string(from + 25 * i) + " tap 320 700");
        at.push_back(from + 25 * i + 24);
    }
    d = fromSeed(s, at, at.back() + 1, "ending");
    std::set<std::string> rows;
    bool flash = false;
    int certificate = 0;
    for (int f : at) {
        if (const auto* text = object(d[f], "TutorialMessage/mc/messageText"))
            rows.insert((*text)["text"].get<std::string>());
        flash |= shown(d[f], "TutorialMessage/mc/WhiteOut");
        // At rest once typed and dated, its buttons in.
        if (const auto* c = object(d[f], "MainScene/CompleteEnsyutsu"))
            if (!certificate && (*c)["frame"] == CompleteEnsyutsu::OPEN_STOP) certificate = f;
    }
    EXPECT_GE(rows.size(), 35u) << "the ending's rows";
    EXPECT_TRUE(flash) << "a white flash inside the window";
    ASSERT_GT(certificate, 0) << "the certificate with its close button";

    // Its close button: saved and the scene rebuilt with the golden outfit.
    std::vector<std::string> upTo;
    for (const std::string& l : s)
        if (std::stoi(l) <= certificate) upTo.push_back(l);
    upTo.push_back(std::to_string(certificate + 1) + " screenshot " + folder + "/certificate.png");
    upTo.push_back(
        tapOn(certificate + 2, *object(d[certificate], "CompleteEnsyutsu/closeButton/dummy")));
    auto last = fromSeed(upTo, {certificate + 90}, certificate + 91, "closed");
    const nlohmann::json& after = last[certificate + 90];
    EXPECT_EQ(object(after, "MainScene/CompleteEnsyutsu"), nullptr) << "gone with the old scene";
    EXPECT_EQ(object(after, "MainScene/TutorialMessage"), nullptr);
    Rows saved = rowsOf(live("closed"));
    EXPECT_EQ(std::stoi(saved["tutorialFlg"]), StatusManager::TUTORIAL_ALL_END);
    EXPECT_EQ(saved["tenpuraMaxLevel"], "200");
    auto entry = [](const std::string& text, int n) {
        std::size_t p = 0;
        for (int i = 0; i < n; ++i) p = text.find('\n', p) + 1;
        return std::stoi(text.substr(p));
    };
    EXPECT_EQ(entry(saved["kisekaeItems1"], 30), 1) << "the ending's new head item";
    EXPECT_EQ(entry(saved["kisekaeItems1"], 72), 2) << "the golden outfit worn";
    EXPECT_EQ(entry(saved["kisekaeItems2"], 72), 2);
    EXPECT_EQ(entry(saved["kisekaeItems3"], 48), 2);
}

TEST_F(SceneTutorialProgramTest,
       AFirstTicketFromTheSlotIsExplainedOnceTheSlotHasStoppedAndIsSaved) {
    // Past the story but the ticket's lesson, a lucky spin waiting; the pot holds nothing, so
    // the slot is never locked. On this seed the spin draws a ticket.
    auto run = [&](std::vector<std::string> script, const std::vector<int>& at,
                   const std::string& name) {
        pastTutorials(name,
                      StatusManager::TUTORIAL_ALL_END & ~StatusManager::TUTORIAL_MINI_GAME_TICKET);
        seed(live(name), "gachaFlg", "2");
        seed(live(name), "gachaInterval", "0");
        for (int f : at) script.push_back(std::to_string(f) + " dump " + dumpFile(name, f));
        script.push_back(std::to_string(at.back() + 1) + " quit");
        EXPECT_EQ(play(script, name, {"--seed", "1"}).exitCode, 0) << name;
        std::map<int, nlohmann::json> out;
        for (int f : at) out[f] = dump(dumpFile(name, f));
        return out;
    };
    std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820"};
    auto d = run(s, {200}, "pot");
    const nlohmann::json* slot = object(d[200], "MainScene/gacha/dummy");
    ASSERT_NE(slot, nullptr);
    s.push_back(tapOn(201, *slot));

    // From the spin to the window, a dump every 10 frames: the ticket is owned from the draw
    // on, the window waits for the reels and the prizes, and opens on the cool-down meter.
    std::vector<int> at;
    for (int f = 210; f <= 500; f += 10) at.push_back(f);
    d = run(s, at, "spin");
    int owned = 0, window = 0;
    for (int f : at) {
        if (!owned && shown(d[f], "itemButton/mc/miniGameTicketButton")) owned = f;
        if (!window && shown(d[f], "MainScene/TutorialMessage")) window = f;
    }
    ASSERT_GT(owned, 0) << "the spin drew a ticket";
    ASSERT_GT(window, owned + 100) << "the window waits while the slot plays";
    for (int f : at) {
        if (f < window) {
            EXPECT_FALSE(shown(d[f], "gacha/mc/meterWaku")) << f;
        }
    }
    EXPECT_TRUE(shown(d[window], "gacha/mc/meterWaku")) << "it opens on the cool-down";

    // Tap by tap on the window through its rows; a dump before each tap shows its row typed.
    const nlohmann::json message = *object(d[window], "MainScene/TutorialMessage");
    std::vector<int> before;
    for (int i = 0; i < 7; ++i) {
        const int f = window + 70 * (i + 1);
        s.push_back(tapOn(f, message));
        before.push_back(f - 1);
    }
    s.push_back(std::to_string(window + 71) + " screenshot " + folder + "/ticket_row.png");
    before.push_back(before.back() + 60);
    d = run(s, before, "taps");
    std::set<std::string> rows;
    for (int f : before)
        if (const auto* text = object(d[f], "TutorialMessage/mc/messageText"))
            rows.insert((*text)["text"].get<std::string>());
    EXPECT_EQ(rows.size(), 5u) << "its five rows";
    EXPECT_EQ(object(d[before.back()], "MainScene/TutorialMessage"), nullptr) << "closed";
    Rows saved = rowsOf(live("taps"));
    EXPECT_TRUE(std::stoi(saved["tutorialFlg"]) & StatusManager::TUTORIAL_MINI_GAME_TICKET);
}
