// Missions through the real `pelmora`: headless plays from a save seeded at record 6 that drag
// the pot's pieces onto the board's places and tap the reward's controls, each found by name in
// a dump of a run of the same script so far, then read the dumps and the saved store.
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramFixture.h"

namespace {
struct Spot {
    int level;
    double x, y;
};

class SceneMissionProgramTest : public ProgramFixture {
  protected:
    // The store after a first run, with the values given written into it.
    void seedSave(const std::vector<std::pair<std::string, std::string>>& values) {
        ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "200 quit"}, "seed").exitCode, 0);
        seed(live("seed"), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
        for (const auto& [key, value] : values) seed(live("seed"), key, value);
    }
    static std::string list(const std::vector<double>& v) {
        std::string out;
        for (double d : v) out += std::to_string(static_cast<long long>(d)) + "\n";
        return out;
    }
    // One run of the script from the seeded save (each run starts from it afresh), with dumps
    // at the frames given; the dumps.
    std::vector<nlohmann::json> run(std::vector<std::string> script, const std::vector<int>& at,
                                    int quitAt) {
        std::error_code ec;
        std::filesystem::remove_all(storage("run"), ec);
        std::filesystem::copy(storage("seed"), storage("run"),
                              std::filesystem::copy_options::recursive);
        for (int f : at)
            script.push_back(std::to_string(f) + " dump " + folder + "/at" + std::to_string(f) +
                             ".json");
        script.push_back(std::to_string(quitAt) + " quit");
        EXPECT_EQ(play(script, "run").exitCode, 0);
        std::vector<nlohmann::json> dumps;
        for (int f : at) dumps.push_back(dump(folder + "/at" + std::to_string(f) + ".json"));
        return dumps;
    }
    static double cx(const nlohmann::json& o) {
        return o["bounds"]["x"].get<double>() + o["bounds"]["width"].get<double>() / 2;
    }
    static double cy(const nlohmann::json& o) {
        return o["bounds"]["y"].get<double>() + o["bounds"]["height"].get<double>() / 2;
    }
    // The idle pot pieces, read from their level labels (labels on): a label stands 30 below
    // its piece; the labels of a board's empty places are not on the put ring.
    static std::vector<Spot> potPieces(const nlohmann::json& d) {
        std::vector<Spot> out;
        for (const auto& o : d["objects"]) {
            if (o["class"] != "LevelHyouji" || !o["shown"].get<bool>()) continue;
            const std::string text = o["path"].get<std::string>() + "/levelText";
            const nlohmann::json* t = object(d, text);
            if (!t || !t->contains("text")) continue;
            const double x = cx(o), y = cy(o) - 30;
            const double r = std::hypot(x - 320, y - 554);
            if (r >= 130 && r <= 260)
                out.push_back({std::stoi((*t)["text"].get<std::string>()), x, y});
        }
        return out;
    }
    // "F drag" from the piece of `level` to the place, so the held copy stands over it.
    static std::string dragTo(int frame, const nlohmann::json& d, int level,
                              const nlohmann::json& place) {
        for (const Spot& s : potPieces(d))
            if (s.level == level)
                return std::to_string(frame) + " drag " + std::to_string(std::lround(s.x)) + " " +
                       std::to_string(std::lround(s.y)) + " " +
                       std::to_string(std::lround(cx(place))) + " " +
                       std::to_string(std::lround(cy(place) + 25)) + " 8";
        ADD_FAILURE() << "no piece of level " << level << " in the pot";
        return "";
    }
    // The first of the dumps, from `from` on, in which `ready` holds; its index, or -1.
    template <class F>
    static int firstWhere(const std::vector<nlohmann::json>& dumps, F ready, int from = 0) {
        for (int i = from; i < static_cast<int>(dumps.size()); ++i)
            if (ready(dumps[i])) return i;
        return -1;
    }
    static std::vector<int> every(int from, int to, int step) {
        std::vector<int> v;
        for (int f = from; f <= to; f += step) v.push_back(f);
        return v;
    }
    static bool shown(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
    static int frameOf(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && o->contains("frame") ? (*o)["frame"].get<int>() : -1;
    }
};
}  // namespace

TEST_F(SceneMissionProgramTest, AtRecordSixTheMissionTutorialStartsTheFirstMissionAndItIsSaved) {
    // Record 5, two pieces of level 5 on the put ring, every tutorial seen but the mission's.
    std::vector<double> levels(25, 0), xs(25, 0), ys(25, 0);
    for (int k = 0; k < 2; ++k) {
        levels[k] = 5;
        xs[k] = k ? 520 : 120;
        ys[k] = 554;
    }
    seedSave({{"tenpuraMaxLevel", "5"},
              {"tutorialFlg",
               std::to_string(StatusManager::TUTORIAL_ALL_END & ~StatusManager::TUTORIAL_MISSION)},
              {"missionType", "0"},
              {"tenpuraLevelHyoujiFlg", "1"},
              {"tenpuraLevels", list(levels)},
              {"tenpuraPointXs", list(xs)},
              {"tenpuraPointYs", list(ys)}});
    std::vector<std::string> script{"70 tap 320 820", "72 tap 320 820"};
    auto d = run(script, {199}, 200);
    const auto pieces = potPieces(d[0]);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(object(d[0], "MainScene/TutorialMessage"), nullptr) << "nothing before record 6";
    // The held copy stands 25 above the finger: the finger ends below the other piece.
    script.push_back("200 drag " + std::to_string(std::lround(pieces[0].x)) + " " +
                     std::to_string(std::lround(pieces[0].y)) + " " +
                     std::to_string(std::lround(pieces[1].x)) + " " +
                     std::to_string(std::lround(pieces[1].y + 25)) + " 8");

    // The record 6 card, closed once its close button is in.
    const auto cardAt = every(260, 560, 20);
    d = run(script, cardAt, 561);
    const int card = firstWhere(
        d, [](const nlohmann::json& j) { return shown(j, "NewTenpuraEnsyutsu/mc/closeButton"); });
    ASSERT_GE(card, 0) << "the record 6 card";
    EXPECT_EQ(object(d[card], "MainScene/TutorialMessage"), nullptr) << "the card comes first";
    script.push_back(
        tapOn(cardAt[card] + 1, *object(d[card], "NewTenpuraEnsyutsu/mc/closeButton/dummy")));

    // The window's rows, moved on by taps (each dumped just before), to the rebuild.
    const int from = cardAt[card] + 40;
    std::vector<int> taps;
    for (int i = 0; i < 24; ++i) taps.push_back(from + 25 * i);
    for (int f : taps) script.push_back(std::to_string(f) + " tap 320 700");
    std::vector<int> before;
    for (int f : taps) before.push_back(f - 1);
    script.push_back(std::to_string(from + 10) + " screenshot " + folder + "/mission_tutorial.png");
    d = run(script, before, taps.back() + 30);
    const int window = firstWhere(d, [](const nlohmann::json& j) {
        return shown(j, "MainScene/TutorialMessage") && shown(j, "MainScene/missionKanban");
    });
    ASSERT_GE(window, 0) << "the sign shows with the window";
    const int finger = firstWhere(
        d, [](const nlohmann::json& j) { return shown(j, "MainScene/TutorialYubi3"); }, window);
    ASSERT_GT(finger, window) << "the finger on the sign for the last rows";
    const int rebuilt = firstWhere(
        d, [](const nlohmann::json& j) { return !object(j, "MainScene/TutorialMessage"); }, finger);
    ASSERT_GT(rebuilt, finger) << "the scene rebuilt at the end";
    EXPECT_TRUE(shown(d[rebuilt], "MainScene/missionKanban"));
    EXPECT_EQ(object(d[rebuilt], "MainScene/MissionNoneMC"), nullptr);
    Rows rows = rowsOf(live("run"));
    EXPECT_EQ(std::stoi(rows["tutorialFlg"]), StatusManager::TUTORIAL_ALL_END);
    EXPECT_EQ(rows["tenpuraMaxLevel"], "6");
    const int kind = std::stoi(rows["missionType"]);
    EXPECT_GE(kind, 1);
    EXPECT_LE(kind, 6);
    const char* boards[] = {"",
                            "MissionSushiMC",
                            "MissionTendonMC",
                            "MissionTeisyokuMC",
                            "MissionAmiMC",
                            "MissionZadizozirMC",
                            "MissionComboMC"};
    EXPECT_NE(object(d.back(), std::string("MainScene/") + boards[kind]), nullptr);
}

TEST_F(SceneMissionProgramTest, ANetMissionLeavesSetBySetByUfoPaysItsRewardAndTheNextStarts) {
    // Record 6, a net mission of two sets (1 2 3 4, then 5 6 1 2), its pieces on the put ring
    // and one more piece for a tenkasu reward, level labels on.
    std::vector<double> levels(25, 0), xs(25, 0), ys(25, 0);
    const int pot[] = {1, 2, 3, 4, 5, 6, 1, 2, 3};
    for (int k = 0; k < 9; ++k) {
        const double a = 2 * M_PI * k / 9;
        levels[k] = pot[k];
        xs[k] = std::lround(320 + 200 * std::cos(a));
        ys[k] = std::lround(554 + 200 * std::sin(a));
    }
    seedSave({{"tenpuraMaxLevel", "6"},
              {"tutorialFlg", "9"},  // the opening and the mission's introduction seen
              {"missionType", "4"},
              {"missionAmiTargetTenpuraLevels", "1\n2\n3\n4\n5\n6\n1\n2\n"},
              {"tenpuraLevelHyoujiFlg", "1"},
              {"tenpuraLevels", list(levels)},
              {"tenpuraPointXs", list(xs)},
              {"tenpuraPointYs", list(ys)}});
    std::vector<std::string> script{"70 tap 320 820", "72 tap 320 820"};
    auto places = [](const nlohmann::json& d) {
        std::vector<nlohmann::json> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(*object(d, "MainScene/MissionAmiMC/tenpura" + std::to_string(i)));
        return v;
    };

    // The first set: each piece dragged from where a run of the script so far shows it.
    const std::vector<int> set1 = {200, 216, 232, 248};
    std::vector<int> before;
    for (int f : set1) before.push_back(f - 1);
    auto d = run(script, before, 260);
    ASSERT_NE(object(d[0], "MainScene/MissionAmiMC"), nullptr);
    const auto at = places(d[0]);
    for (int i = 0; i < 4; ++i) script.push_back(dragTo(set1[i], d[i], i + 1, at[i]));

    // The set leaves by UFO, the flag tells one set is left, and the board comes back.
    const auto watch = every(260, 460, 20);
    d = run(script, watch, 470);
    const int ufo = firstWhere(d, [](const nlohmann::json& j) {
        return shown(j, "MainScene/MissionAmiSetCompleteMC/ufo");
    });
    ASSERT_GE(ufo, 0) << "the full net leaves by UFO";
    EXPECT_EQ((*object(d[ufo], "MissionAmiSetCompleteMC/ufo/tag/setCompleteNumText"))["text"],
              "1セット");
    const int flag = firstWhere(
        d, [](const nlohmann::json& j) { return shown(j, "MainScene/MissionHata/mc/suuji"); }, ufo);
    ASSERT_GT(flag, ufo);
    EXPECT_EQ(frameOf(d[flag], "MainScene/MissionHata/mc/suuji"), 2) << "one set left";
    const int back = firstWhere(
        d,
        [](const nlohmann::json& j) {
            return shown(j, "MainScene/MissionAmiMC") && frameOf(j, "MainScene/MissionAmiMC") == 15;
        },
        flag);
    ASSERT_GT(back, 0) << "the board comes back for the second set";

    // The second set, the last: the mission completes.
    std::vector<int> set2;
    for (int i = 0; i < 4; ++i) set2.push_back(watch[back] + 10 + 16 * i);
    before.clear();
    for (int f : set2) before.push_back(f - 1);
    d = run(script, before, set2.back() + 10);
    const auto again = places(d[0]);
    const int second[] = {5, 6, 1, 2};
    for (int i = 0; i < 4; ++i) script.push_back(dragTo(set2[i], d[i], second[i], again[i]));

    // The clear hands over to the reward confirmation; its button opens the reward popup.
    const auto reward = every(set2.back() + 240, set2.back() + 420, 30);
    d = run(script, reward, reward.back() + 1);
    const int confirm = firstWhere(d, [](const nlohmann::json& j) {
        return frameOf(j, "MainScene/GohoubiKakuninEnsyutsu") == 72;
    });
    ASSERT_GE(confirm, 0) << "the reward confirmation rests at its open stop";
    script.push_back(tapOn(reward[confirm] + 1,
                           *object(d[confirm], "GohoubiKakuninEnsyutsu/closeButton/dummy")));
    const auto popup = every(reward[confirm] + 20, reward[confirm] + 60, 10);
    d = run(script, popup, popup.back() + 1);
    const int open = firstWhere(
        d, [](const nlohmann::json& j) { return frameOf(j, "MainScene/GohoubiUsePop") == 11; });
    ASSERT_GE(open, 0) << "the reward popup opens";
    const int used = popup[open] + 1;
    script.push_back(tapOn(used, *object(d[open], "GohoubiUsePop/mc/useButton/dummy")));

    // The boost runs to its end (the tenkasu bowl takes the spare piece), which starts the
    // next mission.
    d = run(script, {used + 80, used + 400}, used + 401);
    const bool tenkasu = object(d[0], "MainScene/BoostTenkasuAnimation") != nullptr;
    const bool kona = object(d[0], "MainScene/BoostKonaAnimation") != nullptr;
    ASSERT_TRUE(tenkasu || kona || object(d[0], "MainScene/BoostTicketAnimation"));
    if (tenkasu) {
        script.push_back(
            dragTo(used + 81, d[0], 3, *object(d[0], "MainScene/BoostTenkasuAnimation/mc/bowl")));
        d = run(script, {used + 80, used + 400}, used + 401);
    }
    d.erase(d.begin());
    for (const char* clip : {"BoostKonaAnimation", "BoostTicketAnimation", "BoostTenkasuAnimation"})
        EXPECT_EQ(object(d[0], std::string("MainScene/") + clip), nullptr) << clip;
    Rows rows = rowsOf(live("run"));
    EXPECT_EQ(rows["missionCompleteNum"], "1");
    EXPECT_EQ(rows["missionSetCompleteNum"], "2");
    // Every piece went onto the net but the spare, which the tenkasu bowl raises.
    std::multiset<int> left;
    std::stringstream saved(rows["tenpuraLevels"]);
    for (std::string line; std::getline(saved, line);)
        if (!line.empty() && line != "0") left.insert(std::stoi(line));
    EXPECT_EQ(left, std::multiset<int>{tenkasu ? 4 : 3});
    if (tenkasu) {
        EXPECT_EQ(rows["boostTenkasuFlg"], "0");
    } else {
        // Its time runs from the end of its clip.
        const int left = std::stoi(rows[kona ? "boostKonaTime" : "boostTicketTime"]);
        EXPECT_GT(left, 580);
        EXPECT_LT(left, 600);
    }
    // The next mission, with its targets, on its own board.
    const int next = std::stoi(rows["missionType"]);
    EXPECT_GE(next, 1);
    if (!tenkasu) {
        EXPECT_NE(next, 4);
    }
    EXPECT_NE(object(d[0], "MainScene/missionKanban"), nullptr);
}
