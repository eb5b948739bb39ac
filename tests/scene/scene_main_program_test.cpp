// The main scene through the real `pelmora`: headless runs from a seeded storage folder,
// checked by their dumps.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramFixture.h"

namespace {

class SceneMainProgramTest : public ProgramFixture {
  protected:
    // The text of one object's entry in a dump (its frame, visibility and bounds), found by
    // the end of its path; empty when the dump has none.
    static std::string entry(const std::string& file, const std::string& pathEnd) {
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const std::size_t at = text.find(pathEnd);
        if (at == std::string::npos) return "";
        const std::size_t next = text.find("\"path\"", at);
        return text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }

    // The pot's pieces in a dump: the scene's shown children of the piece symbol.
    static int potPieces(const nlohmann::json& d) {
        int n = 0;
        for (const auto& o : d["objects"]) {
            const std::string path = o["path"];
            if (o.value("symbol", "") == "Tenpura" && o.value("visible", false) &&
                path.rfind("#0/MainScene/#", 0) == 0 && path.find('/', 14) == std::string::npos)
                ++n;
        }
        return n;
    }

    // Where the shown level labels reading `level` stand (each just below its piece).
    static std::vector<std::pair<int, int>> labelled(const nlohmann::json& d,
                                                     const std::string& level) {
        std::vector<std::pair<int, int>> at;
        for (const auto& o : d["objects"]) {
            const std::string path = o["path"];
            if (!o.contains("text") || o["text"] != level || !o.value("visible", false)) continue;
            const std::size_t cut = path.rfind("/levelText");
            if (cut == std::string::npos || cut + 10 != path.size()) continue;
            const auto* label = object(d, path.substr(0, cut));
            if (!label || !(*label).value("visible", false)) continue;
            const auto& b = o["bounds"];
            at.emplace_back(static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2),
                            static_cast<int>(b["y"].get<double>()));
        }
        return at;
    }
};

TEST_F(SceneMainProgramTest, AMergePlacePieceBouncesWithTwoPausesOfFiveSeconds) {
    ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "200 quit"}).exitCode, 0);
    seed(live(), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
    seed(live(), "tenpuraMergePlaceLevels",
         "3\n0\n0\n0\n");  // a piece of level 3 on the first place

    // One dump every other frame over a whole cycle and a bit, from the title into the pot.
    constexpr int kFrom = 270, kTo = 660, kEvery = 2;
    std::vector<std::string> script{"70 tap 320 820", "72 tap 320 820"};
    for (int f = kFrom; f <= kTo; f += kEvery)
        script.push_back(std::to_string(f) + " dump " + folder + "/" + std::to_string(f) + ".json");
    ASSERT_EQ(play(script).exitCode, 0);

    // The look of the place's fried picture in each dump, and the spans over which it stands.
    struct Span {
        int from;
        int frames;
    };
    std::vector<Span> still;
    std::string last;
    for (int f = kFrom; f <= kTo; f += kEvery) {
        const std::string look =
            entry(folder + "/" + std::to_string(f) + ".json", "/tenpuraMergePlace0/tenpuraB\"");
        ASSERT_FALSE(look.empty()) << f;
        if (look == last)
            still.back().frames += kEvery;
        else
            still.push_back({f, kEvery});
        last = look;
    }
    // The bounce moves its picture on every animated frame; it stands still only in its two
    // pauses of 5 s (150 frames at 30 a second), each with the frame or two of the same look
    // around it.
    // Those cut by the ends of the window are not measured.
    std::vector<Span> pauses;
    for (const Span& s : still)
        if (s.frames > 20 && s.from != kFrom) pauses.push_back(s);
    ASSERT_EQ(pauses.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(pauses[i].from);
        EXPECT_GE(pauses[i].frames, 150);
        EXPECT_LE(pauses[i].frames, 150 + 2 + kEvery);
    }
    // A whole cycle: two pauses and the 17 + 25 animated steps between them.
    EXPECT_NEAR(pauses[2].from - pauses[0].from, 300 + 42, kEvery);
}

TEST_F(SceneMainProgramTest, AChainUnderWayWhenAResumeRebootsTheGameEndsInTheNewScene) {
    ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "200 quit"}).exitCode, 0);
    seed(live(), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
    // A crowded pot: two pieces of level 1 among 22 of level 2, on rings around the middle, so
    // the merge of the two touches a piece of level 2 and chains into it.
    std::string levels, xs, ys;
    int placed = 0;
    for (auto [radius, count] : {std::pair{0, 1}, {105, 7}, {210, 16}}) {
        for (int k = 0; k < count; ++k, ++placed) {
            const double a = 2 * M_PI * k / count;
            levels += placed < 2 ? "1\n" : "2\n";
            xs += std::to_string(std::lround(320 + radius * std::cos(a))) + "\n";
            ys += std::to_string(std::lround(554 + radius * std::sin(a))) + "\n";
        }
    }
    seed(live(), "tenpuraLevels", levels + "0\n");
    seed(live(), "tenpuraPointXs", xs + "0\n");
    seed(live(), "tenpuraPointYs", ys + "0\n");
    seed(live(), "tenpuraMaxLevel", "3");        // no record card in the way
    seed(live(), "tenpuraLevelHyoujiFlg", "1");  // the labels tell the levels in a dump
    std::filesystem::copy(storage(), storage("again"), std::filesystem::copy_options::recursive);

    // Where the two pieces of level 1 lie when the drag starts (the runs are the same game).
    const std::vector<std::string> enter{"70 tap 320 820", "72 tap 320 820"};
    std::vector<std::string> look = enter;
    look.push_back("199 dump " + folder + "/199.json");
    look.push_back("200 quit");
    ASSERT_EQ(play(look).exitCode, 0);
    const auto ones = labelled(dump(folder + "/199.json"), "1");
    ASSERT_EQ(ones.size(), 2u);

    // One onto the other: the merged piece chains into a piece of level 2, whose removal ends
    // the chain's flight; the frame it goes is taken from a run of the same play.
    const auto& [ax, ay] = ones[0];
    const auto& [bx, by] = ones[1];
    std::vector<std::string> script = enter;
    script.push_back("200 drag " + std::to_string(ax) + " " + std::to_string(ay) + " " +
                     std::to_string(bx) + " " + std::to_string(by) + " 6");
    std::vector<std::string> watch = script;
    for (int f = 210; f <= 260; ++f)
        watch.push_back(std::to_string(f) + " dump " + folder + "/w" + std::to_string(f) + ".json");
    watch.push_back("261 quit");
    std::filesystem::copy(storage("again"), storage("watch"),
                          std::filesystem::copy_options::recursive);
    ASSERT_EQ(play(watch, "watch").exitCode, 0);
    int taken = 210;
    while (taken <= 260 && potPieces(dump(folder + "/w" + std::to_string(taken) + ".json")) != 22)
        ++taken;
    ASSERT_LE(taken, 260) << "no chain";

    // Two frames before, in the chain's flight, the game is suspended for 15 minutes and its
    // resume goes back to the title; then into the pot again.
    const int d = taken - 2;
    auto at = [&](int f, const std::string& what) { return std::to_string(f) + " " + what; };
    script.insert(script.end(),
                  {at(d - 1, "dump " + folder + "/before.json"), at(d, "deactivate"),
                   at(d + 1, "advance-clock 900"), at(d + 2, "activate"),
                   at(d + 30, "dump " + folder + "/title.json"), at(d + 60, "tap 320 820"),
                   at(d + 62, "tap 320 820"), at(d + 260, "dump " + folder + "/after.json"),
                   at(d + 261, "quit")});
    const ProgramRun run = play(script, "again");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(potPieces(dump(folder + "/before.json")), 23);  // merged, the chain flying
    EXPECT_NE(object(dump(folder + "/title.json"), "TitleScene/titleMC"), nullptr);
    // The chain ended in the new scene: its target taken, one piece of level 3, and the
    // new scene's count bubble says so.
    const auto after = dump(folder + "/after.json");
    EXPECT_EQ(potPieces(after), 22);
    const auto* count = object(after, "MainScene/nabeCapacityFukidashi/mc/currentCapacityText");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ((*count)["text"], "22");
    const std::string saved = rowsOf(live("again"))["tenpuraLevels"];
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '3'), 1) << saved;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '2'), 21) << saved;
}

TEST_F(SceneMainProgramTest, AnAutoMergeGatheredWhenAResumeRebootsTheGameMergesInTheNewScene) {
    ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "200 quit"}).exitCode, 0);
    seed(live(), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
    // Eight pieces that the light merges into one of level 5 (the record: no card), and one
    // light.
    seed(live(), "tenpuraLevels", "1\n1\n1\n1\n2\n2\n3\n3\n" + std::string(17 * 2, '0'));
    std::string xs, ys;
    for (int k = 0; k < 8; ++k) {
        xs += std::to_string(std::lround(320 + 150 * std::cos(2 * M_PI * k / 8))) + "\n";
        ys += std::to_string(std::lround(554 + 150 * std::sin(2 * M_PI * k / 8))) + "\n";
    }
    for (int k = 8; k < 25; ++k) xs += "0\n", ys += "0\n";
    seed(live(), "tenpuraPointXs", xs);
    seed(live(), "tenpuraPointYs", ys);
    seed(live(), "tenpuraMaxLevel", "5");
    seed(live(), "itemVec", "0\n0\n0\n0\n0\n1\n");
    for (std::string n : {"plain", "watch", "item", "use", "confirm", "rebooted"})
        std::filesystem::copy(storage(), storage(n), std::filesystem::copy_options::recursive);

    // The item button, the light's use button and the confirmation, each found by name in a
    // dump of the play so far.
    std::vector<std::string> script{"70 tap 320 820", "72 tap 320 820"};
    auto tapFound = [&](int at, const std::string& name, const std::string& control) {
        std::vector<std::string> look = script;
        look.push_back(std::to_string(at) + " dump " + folder + "/" + name + ".json");
        look.push_back(std::to_string(at + 1) + " quit");
        EXPECT_EQ(play(look, name).exitCode, 0);
        const auto d = dump(folder + "/" + name + ".json");
        const auto* o = object(d, control);
        if (!o) return false;
        script.push_back(tapOn(at, *o));
        return true;
    };
    ASSERT_TRUE(tapFound(200, "item", "MainScene/itemButton/mc/dummy"));
    ASSERT_TRUE(tapFound(240, "use", "ItemPop/mc/useButton5/dummy"));
    ASSERT_TRUE(tapFound(280, "confirm", "ItemUseKakuninPop/mc/useButton/dummy"));

    // The frame at which the light stands between its gathering and its merges.
    std::vector<std::string> watch = script;
    for (int f = 290; f <= 420; f += 2)
        watch.push_back(std::to_string(f) + " dump " + folder + "/w" + std::to_string(f) + ".json");
    watch.push_back("421 quit");
    ASSERT_EQ(play(watch, "watch").exitCode, 0);
    int gathered = 290;
    for (; gathered <= 420; gathered += 2) {
        const auto at = dump(folder + "/w" + std::to_string(gathered) + ".json");
        const auto* light = object(at, "MainScene/TenpuraAutoMergeMC");
        if (light && light->value("frame", 0) >= 80) break;
    }
    ASSERT_LE(gathered, 420) << "the light never gathered";

    // The same play once straight through, once suspended there for 15 minutes, whose resume
    // goes back to the title, then into the pot again.
    std::vector<std::string> plain = script;
    plain.push_back("900 quit");
    ASSERT_EQ(play(plain, "plain").exitCode, 0);
    const int d = gathered;
    std::vector<std::string> rebooted = script;
    rebooted.insert(
        rebooted.end(),
        {std::to_string(d) + " deactivate", std::to_string(d + 1) + " advance-clock 900",
         std::to_string(d + 2) + " activate", std::to_string(d + 60) + " tap 320 820",
         std::to_string(d + 62) + " tap 320 820", "899 dump " + folder + "/after.json",
         "900 quit"});
    ASSERT_EQ(play(rebooted, "rebooted").exitCode, 0);

    // The light the player used did its merges: one piece of level 5, in the pot, as without
    // the suspension, and no piece waits at the light.
    const std::string merged = rowsOf(live("plain"))["tenpuraLevels"];
    ASSERT_EQ(merged.rfind("5\n", 0), 0u) << merged;
    EXPECT_EQ(std::count(merged.begin(), merged.end(), '0'), 24) << merged;
    EXPECT_EQ(rowsOf(live("rebooted"))["tenpuraLevels"], merged);
    EXPECT_EQ(rowsOf(live("rebooted"))["itemVec"], "0\n0\n0\n0\n0\n0\n");
    const auto after = dump(folder + "/after.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(potPieces(after), 1);
}

}  // namespace
