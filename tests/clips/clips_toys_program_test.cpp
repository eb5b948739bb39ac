// The toys around the pot in the real `pelmora`, from real storage folders: the radish takes and
// refuses pieces, gives the last one back and offers a present; the VadAde ticket, the AgeZanmai
// ticket and the oil used from the item list; a slot spin with its prizes; a scripted sorting
// mini game to its result. Each play finds the controls it taps by name in a dump, then reads
// the dumps, the saved store and the log.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <sstream>

#include "support/ProgramFixture.h"
#include "ui/Tutility.h"
#include "util/Str.h"

namespace {
class ClipsToysProgramTest : public ProgramFixture {
  protected:
    using Json = nlohmann::json;

    // A first run makes the store; the values then stand in it as a save from an earlier game
    // would hold them. Every later run plays on a fresh copy of it, so each replays the same
    // game from the same save.
    void seedStore(const std::vector<std::pair<std::string, std::string>>& values,
                   const std::string& name = "seed") {
        ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "120 quit"}, name).exitCode, 0);
        seed(live(name), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
        for (const auto& [key, value] : values) seed(live(name), key, value);
        seed_ = name;
    }
    static std::string list(std::vector<std::string> v, std::size_t length, const char* fill) {
        v.resize(length, fill);
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "\n" : "") + v[i];
        return s;
    }
    // Pot pieces of these levels at these points, the rest of the 25 slots empty.
    std::vector<std::pair<std::string, std::string>> pot(
        const std::vector<std::tuple<int, int, int>>& pieces) {
        std::vector<std::string> l, x, y;
        for (auto [level, px, py] : pieces) {
            l.push_back(std::to_string(level));
            x.push_back(std::to_string(px));
            y.push_back(std::to_string(py));
        }
        return {{"tenpuraLevels", list(l, 25, "0")},
                {"tenpuraPointXs", list(x, 25, "0")},
                {"tenpuraPointYs", list(y, 25, "0")}};
    }
    std::string dumpAt(int frame, const std::string& tag = "") const {
        return std::to_string(frame) + " dump " + file(frame, tag);
    }
    std::string file(int frame, const std::string& tag = "") const {
        return folder + "/" + tag + std::to_string(frame) + ".json";
    }
    Json at(int frame, const std::string& tag = "") const { return dump(file(frame, tag)); }
    // Runs the script on a copy of the seeded store, quitting at `quitAt`.
    void run(std::vector<std::string> script, int quitAt) {
        // The first press skips the title's intro, the next one starts.
        script.insert(script.begin(), {"70 tap 320 820", "72 tap 320 820"});
        script.push_back(std::to_string(quitAt) + " quit");
        last_ = "run" + std::to_string(++copies_);
        std::filesystem::copy(storage(seed_), storage(last_),
                              std::filesystem::copy_options::recursive);
        ASSERT_EQ(play(script, last_).exitCode, 0);
    }
    // The store the last run saved.
    Rows saved() const { return rowsOf(live(last_)); }
    static const Json* withNote(const Json& d, const std::string& prefix, const std::string& note) {
        for (const auto& o : d["objects"])
            if (o.value("note", "") == note && std::string(o["path"]).rfind(prefix, 0) == 0 &&
                o["shown"].get<bool>())
                return &o;
        return nullptr;
    }
    static std::pair<int, int> centre(const Json& o) {
        const auto& b = o["bounds"];
        return {static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2),
                static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2)};
    }
    // A drag whose held copy (25 above the finger) ends on the target's centre.
    static std::string dragOnto(int frame, const Json& from, const Json& to, int frames = 4) {
        const auto [x1, y1] = centre(from);
        const auto [x2, y2] = centre(to);
        std::ostringstream s;
        s << frame << " drag " << x1 << " " << y1 << " " << x2 << " " << (y2 + 25) << " " << frames;
        return s.str();
    }
    static bool shown(const Json& d, const std::string& suffix) {
        const Json* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
    static std::vector<int> ints(const std::string& text) {
        std::vector<int> v;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) v.push_back(std::stoi(line));
        return v;
    }
    static int pieces(const Rows& rows) {
        const auto levels = ints(rows.at("tenpuraLevels"));
        return static_cast<int>(
            std::count_if(levels.begin(), levels.end(), [](int l) { return l; }));
    }
    // The item list opened from the HUD and item `no` used from its confirmation, each control
    // found in a dump of the run so far; the frame by which the item is in use.
    int useItemByTaps(std::vector<std::string>& script, int no, int from) {
        run(concat(script, {dumpAt(from, "u")}), from + 1);
        script.push_back(tapOn(from + 1, *object(at(from, "u"), "MainScene/itemButton/mc/dummy")));
        run(concat(script, {dumpAt(from + 16, "u")}), from + 17);
        const Json list = at(from + 16, "u");
        const std::string button = "ItemPop/mc/useButton" + std::to_string(no) + "/dummy";
        EXPECT_TRUE(shown(list, button)) << "the item list is open";
        script.push_back(tapOn(from + 17, *object(list, button)));
        run(concat(script, {dumpAt(from + 32, "u")}), from + 33);
        const Json confirm = at(from + 32, "u");
        EXPECT_TRUE(shown(confirm, "ItemUseKakuninPop/mc/useButton/dummy"));
        script.push_back(
            tapOn(from + 33, *object(confirm, "ItemUseKakuninPop/mc/useButton/dummy")));
        return from + 35;
    }
    // Where a run's screenshot goes: $PELMORA_ART_SHOTS when set, to be looked at.
    std::string shot(const std::string& name) const {
        const char* dir = std::getenv("PELMORA_ART_SHOTS");
        return (dir ? std::string(dir) : folder) + "/" + name + ".png";
    }
    std::string seed_ = "seed", last_;
    int copies_ = 0;
    static std::vector<std::string> concat(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(ClipsToysProgramTest, TheRadishTakesRefusesGivesBackAndOffersAPresent) {
    auto values = pot({{3, 320, 640}, {5, 430, 700}});
    values.push_back({"tenpuraMaxLevel", "5"});
    values.push_back({"gomiNum", "19"});
    seedStore(values);
    run({dumpAt(150)}, 151);
    const Json look = at(150);
    const Json* three = withNote(look, "#0/MainScene/#", "level 3");
    const Json* five = withNote(look, "#0/MainScene/#", "level 5");
    const Json* radish = object(look, "#0/MainScene/zadizozir/dummy");
    ASSERT_TRUE(three && five && radish);
    // Level 5, the record, is refused with the sign; level 3, below it, is taken, and the
    // twentieth gift brings the bubble, whose present comes with its notice.
    std::vector<std::string> script = {
        dragOnto(151, *five, *radish),  "158 screenshot " + shot("radish_refusing"), dumpAt(158),
        dragOnto(180, *three, *radish), "199 screenshot " + shot("radish_taking"),   dumpAt(240)};
    script.push_back(tapOn(241, *object(look, "zadizozir/fukidashiButton/dummy")));
    run(concat(script, {dumpAt(259)}), 260);
    const Json present = at(259);
    const Json* close = object(present, "ZadizozirPresentPop/mc/closeButton/dummy");
    ASSERT_TRUE(close && shown(present, "ZadizozirPresentPop/mc/closeButton")) << "the notice";
    EXPECT_NE(object(present, "ZadizozirPresentPop/mc/zadizozirPresentText")
                  ->value("text", "")
                  .find("をもらっタ！！"),
              std::string::npos);
    script.push_back("257 screenshot " + shot("radish_present"));
    script.push_back(tapOn(260, *close));
    // The give-back.
    script.push_back(tapOn(300, *object(look, "zadizozir/cancelButton/dummy")));
    script.push_back("308 screenshot " + shot("radish_giving_back"));
    script.push_back(dumpAt(340));
    run(script, 341);

    const Json taken = at(240);
    EXPECT_EQ(withNote(taken, "#0/MainScene/#", "level 3"), nullptr) << "out of the pot";
    EXPECT_NE(withNote(taken, "#0/MainScene/zadizozir/mc/tenpuraA", "level 3"), nullptr)
        << "in his hand";
    EXPECT_TRUE(shown(taken, "zadizozir/fukidashiButton")) << "20 gifts: the bubble";
    EXPECT_TRUE(shown(taken, "zadizozir/cancelButton"));
    const Json refused = at(158);
    EXPECT_TRUE(shown(refused, "zadizozir/watasenaiMC/sign")) << "the refusal sign";
    EXPECT_NE(withNote(refused, "#0/MainScene/#", "level 5"), nullptr) << "level 5 stays";
    const Json back = at(340);
    const Json* returned = withNote(back, "#0/MainScene/#", "level 3");
    ASSERT_NE(returned, nullptr) << "given back into the pot";
    EXPECT_FALSE(shown(back, "zadizozir/cancelButton"));
    EXPECT_FALSE(shown(back, "zadizozir/fukidashiButton")) << "the present was taken";

    const Rows rows = saved();
    EXPECT_EQ(rows.at("zadizozirTenpuraLevel"), "0");
    EXPECT_EQ(rows.at("gomiNum"), "0") << "the present emptied the count";
    EXPECT_EQ(pieces(rows), 2);
    const auto items = ints(rows.at("itemVec"));
    EXPECT_EQ(std::accumulate(items.begin() + 1, items.end(), 0), 1) << "one present";
    EXPECT_EQ(ints(rows.at("jissekiTassei"))[33], 1);
}

TEST_F(ClipsToysProgramTest, TheVadAdeTicketFiresForThirtySecondsAndReportsLaunchesAndMerges) {
    seedStore({{"itemVec", "0\n1\n0\n0\n0\n0"}, {"tenpuraMaxLevel", "30"}});
    std::vector<std::string> script;
    const int used = useItemByTaps(script, 1, 150);
    script.push_back("600 screenshot " + shot("vadade_firing"));
    for (int f = used + 900; f <= used + 1400; f += 20) script.push_back(dumpAt(f, "v"));
    run(script, used + 1401);
    int opened = 0;
    for (int f = used + 900; f <= used + 1400 && !opened; f += 20)
        if (object(at(f, "v"), "#0/MainScene/VadAdeTicketScoreEnsyutsu")) opened = f;
    ASSERT_GT(opened, 0) << "the result comes after the thirty seconds";
    const Json result = at(opened + 40, "v");
    const std::string counts =
        object(result, "VadAdeTicketScoreEnsyutsu/hassyaMergeScoreWaku/hassyaMergeScoreText")
            ->value("text", "");
    const auto lines = ints(Str::replaceAll(counts, "\r", "\n"));
    ASSERT_EQ(lines.size(), 2u);
    // The pot filled from empty by one launch a frame and then stayed full.
    EXPECT_EQ(lines[0], 25);
    const Rows rows = saved();
    EXPECT_EQ(std::stoi(rows.at("vadAdeTicketHiScore")), lines[0] + lines[1]);
    EXPECT_EQ(object(result, "VadAdeTicketScoreEnsyutsu/scoreWaku/scoreText")->value("text", ""),
              std::to_string(lines[0] + lines[1]) + "pt");
    EXPECT_EQ(ints(rows.at("itemVec"))[1], 0) << "the ticket was used";
    EXPECT_EQ(rows.at("vadAdeTicketTime"), "0");
    EXPECT_EQ(pieces(rows), 25);
    EXPECT_EQ(rows.at("tenpuraStock"), "25") << "free launches";
}

TEST_F(ClipsToysProgramTest, TheAgeZanmaiTicketFillsThePotAndTheOilPaysTenfold) {
    auto values = pot({{10, 320, 640}, {10, 420, 420}});
    values.push_back({"itemVec", "0\n0\n1\n0\n1\n0"});
    values.push_back({"tenpuraMaxLevel", "12"});
    seedStore(values);
    // The plain game for comparison: the same frames without the items.
    run({}, 700);
    const double plain = std::stod(saved().at("money"));
    std::vector<std::string> script;
    int next = useItemByTaps(script, 4, 150);
    next = useItemByTaps(script, 2, next + 60);
    script.push_back(std::to_string(next + 120) + " screenshot " + shot("age_zanmai"));
    script.push_back(dumpAt(699, "o"));
    run(script, 700);
    const Rows rows = saved();
    EXPECT_EQ(pieces(rows), 25) << "the pot filled up";
    const auto items = ints(rows.at("itemVec"));
    EXPECT_EQ(items[2] + items[4], 0);
    const int oilLeft = std::stoi(rows.at("oilTime"));
    const int oilSeconds = 300 - oilLeft;
    EXPECT_GT(oilSeconds, 10);
    EXPECT_TRUE(shown(at(699, "o"), "MainScene/header/moneyWaku/oilx10"));
    // Every oil second paid ten times the two level-10 pieces' income (the AgeZanmai pieces
    // came in at the end and pay the same in both games from then on, tenfold here).
    const double level10 = 10 * std::pow(2, 9);
    const double extra = std::stod(rows.at("money")) - plain;
    EXPECT_GE(extra, 9 * 2 * level10 * oilSeconds);
}

TEST_F(ClipsToysProgramTest, ASlotSpinPaysItsThreePrizes) {
    seedStore({{"tenpuraMaxLevel", "8"}, {"reshipiPageNo", "8"}, {"tenpuraBuyMaxLevel", "8"}});
    run({dumpAt(150, "s")}, 151);
    const Json look = at(150, "s");
    const Json* slot = object(look, "#0/MainScene/gacha/dummy");
    ASSERT_NE(slot, nullptr);
    std::vector<std::string> script = {tapOn(151, *slot)};
    run(concat(script, {dumpAt(166, "s")}), 167);
    const Json popup = at(166, "s");
    const Json* spin = object(popup, "GachaPop/mc/mawasuButton/dummy");
    ASSERT_TRUE(spin && shown(popup, "GachaPop/mc/mawasuButton")) << "the slot popup";
    script.push_back(tapOn(167, *spin));
    run(concat(script, {dumpAt(182, "s")}), 183);
    const Json offer = at(182, "s");
    const Json* plainSpin = object(offer, "GachaDougaPop/mc/mawasuButton/dummy");
    ASSERT_NE(plainSpin, nullptr) << "the spin offer";
    script.push_back(tapOn(183, *plainSpin));
    // The spin: one more tap on the slot once the popups are gone.
    script.push_back(tapOn(220, *slot));
    script.push_back("250 screenshot " + shot("slot_spinning"));
    script.push_back(dumpAt(300, "s"));
    script.push_back(dumpAt(480, "s"));
    run(script, 481);
    const Json stood = at(300, "s");
    int items = 0, tenpura = 0;
    for (int lane = 1; lane <= 3; ++lane) {
        const Json* reel = object(stood, "#0/MainScene/gacha/mc/lane" + std::to_string(lane));
        ASSERT_NE(reel, nullptr);
        EXPECT_FALSE((*reel)["playing"].get<bool>()) << "every reel stands";
        const int frame = (*reel)["frame"];
        // Frame 4 shows the piece for the pot, 14 a dress-up item, the others items.
        tenpura += frame == 4;
        items += frame != 4 && frame != 14;
    }
    const Rows rows = saved();
    const auto counts = ints(rows.at("itemVec"));
    EXPECT_EQ(std::accumulate(counts.begin() + 1, counts.end(), 0), items);
    EXPECT_EQ(pieces(rows), tenpura) << "the piece prizes reached the pot";
    EXPECT_EQ(rows.at("gachaFlg"), "0");
    EXPECT_GT(std::stoi(rows.at("gachaInterval")), 290) << "the wait started with the spin";
    EXPECT_TRUE(shown(at(480, "s"), "#0/MainScene/gacha/mc/meterWaku")) << "the wait shows";
}

TEST_F(ClipsToysProgramTest, AScriptedMiniGameScoresBoxedPiecesEndsAtTheSixteenthFallAndPays) {
    auto values = pot({{10, 320, 640}, {10, 420, 420}});
    values.push_back({"itemVec", "0\n0\n0\n1\n0\n0"});
    values.push_back({"tenpuraMaxLevel", "4"});
    seedStore(values);
    // The ticket button, its confirmation, the how-to page: each found in the run so far.
    run({dumpAt(150, "m")}, 151);
    std::vector<std::string> script = {
        tapOn(151, *object(at(150, "m"), "MainScene/itemButton/mc/miniGameTicketButton/dummy"))};
    run(concat(script, {dumpAt(166, "m")}), 167);
    script.push_back(tapOn(167, *object(at(166, "m"), "ItemUseKakuninPop/mc/useButton/dummy")));
    run(concat(script, {dumpAt(190, "m")}), 191);
    const Json howTo = at(190, "m");
    ASSERT_TRUE(shown(howTo, "MiniGameAsobikataPop/mc/closeButton")) << "the first game ever";
    script.push_back(tapOn(191, *object(howTo, "MiniGameAsobikataPop/mc/closeButton/dummy")));
    // The game runs: look at the belt, then carry two pieces into the boxes of their levels.
    std::vector<std::string> look = script;
    for (int f = 320; f <= 420; f += 10) look.push_back(dumpAt(f, "m"));
    run(look, 421);
    int boxed = 0;
    for (int f = 320; f <= 420 && boxed < 2; f += 10) {
        const Json d = at(f, "m");
        const Json* piece = nullptr;
        for (const auto& o : d["objects"])
            if (std::string(o["path"]).find("MiniGameMC/mc/con/#") != std::string::npos &&
                o.value("class", "") == "Tenpura" && o["shown"].get<bool>() &&
                centre(o).first < 600 && centre(o).first > 60)
                piece = &o;
        if (!piece) continue;
        const std::string note = (*piece)["note"];
        for (int b = 0; b < 4; ++b) {
            const std::string box = "MiniGameMC/mc/box" + std::to_string(b);
            if (object(d, box + "/box/tenpuraHyouji")->value("note", "") == note &&
                (*object(d, box))["frame"] == 49) {
                script.push_back(dragOnto(f + 1, *piece, *object(d, box), 3));
                ++boxed;
                f += 10;  // the belt moves on before the next carry
                break;
            }
        }
    }
    ASSERT_EQ(boxed, 2);
    script.push_back("600 screenshot " + shot("mini_game_playing"));
    for (int f = 900; f <= 1700; f += 40) script.push_back(dumpAt(f, "r"));
    run(script, 1701);
    int result = 0;
    for (int f = 900; f <= 1700 && !result; f += 40)
        if (object(at(f, "r"), "#0/MainScene/MiniGameResultEnsyutsu")) result = f;
    ASSERT_GT(result, 0) << "the result of the game";
    // The pile: 15 places, two pieces each, on both ends; the 16th ended the game.
    const Json end = at(result, "r");
    int piled = 0;
    for (const auto& o : end["objects"])
        if (std::string(o["path"]).find("MiniGameMC/mc/tenpuraTamaru") != std::string::npos &&
            o.value("class", "") == "Tenpura" && o["shown"].get<bool>())
            ++piled;
    EXPECT_EQ(piled, 2 * 2 * 15);
    const Json shownResult = at(result + 40, "r");
    EXPECT_EQ(object(shownResult, "MiniGameResultEnsyutsu/scoreWaku/scoreText")->value("text", ""),
              "スコア\u30002pt");
    // The pay: the pot's income (two level-10 pieces) times the score times 60.
    const double pay = 2 * 10 * std::pow(2, 9) * 2 * 60;
    auto m = Tutility::convertMoneyStyle(pay, true);
    EXPECT_EQ(object(shownResult, "MiniGameResultEnsyutsu/housyuuWaku/housyuuPriceText")
                  ->value("text", ""),
              m[0] + "." + m[1] + m[2]);
    const Rows rows = saved();
    EXPECT_EQ(rows.at("miniGameHiScore"), "2");
    EXPECT_EQ(rows.at("miniGameRuikeiScore"), "2");
    EXPECT_EQ(rows.at("miniGameAsobikataFlg"), "1");
    EXPECT_EQ(ints(rows.at("itemVec"))[3], 0) << "the ticket was spent";
}

}  // namespace
