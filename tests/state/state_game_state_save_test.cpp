/*
 * Runs a saved game through its full round: StatusManager's fields go into the store's in-memory
 * map at dataSave, on to disk at flush, and come back through a restart that loads and repairs
 * them. The tests look at each stage separately, the map through store().data and the disk rows
 * through saved() and savedInt(). A flush also takes the manager's lists as they stand, so tests
 * that plant foreign values detach those lists first. A save is loaded only if its opening
 * tutorial was finished, which is why tests that expect data back set TUTORIAL_OPENING.
 */
#include <cmath>
#include <set>

#include "state/SavedValue.h"
#include "support/GameStateFixture.h"

namespace {
using V = Value;

// One expected key with its value kind and, for lists, the element count. Only lengths above 0 are
// compared, so the 0 of single numbers and the -1 of growing lists both skip that check.
struct Key {
    const char* name;
    V::Kind kind;
    int length;  // of a fixed list; -1 for any length
};
constexpr V::Kind P = V::Kind::Number;
constexpr V::Kind VI = V::Kind::IntVec;
constexpr V::Kind VN = V::Kind::NumberVec;
constexpr V::Kind VS = V::Kind::TextVec;

// Every game key a save writes.
const Key kKeys[] = {
    {"loadOK", P, 0},
    {"playTime", P, 0},
    {"soundNgBGM", P, 0},
    {"soundNgSE", P, 0},
    {"bgmNo", P, 0},
    {"rank", P, 0},
    {"exp", P, 0},
    {"money", P, 0},
    {"tenpuraStock", P, 0},
    {"tenpuraLevels", VI, 25},
    {"tenpuraPointXs", VN, 25},
    {"tenpuraPointYs", VN, 25},
    {"tenpuraMergePlaceLevels", VI, 4},
    {"tenpuraMaxLevel", P, 0},
    {"tenpuraBuyMaxLevel", P, 0},
    {"reshipiPageNo", P, 0},
    {"tenpuraLevelHyoujiFlg", P, 0},
    {"maxCombo", P, 0},
    {"missionType", P, 0},
    {"missionCompleteNum", P, 0},
    {"missionSushiTenpuraLevels", VI, 6},
    {"missionSushiTargetTenpuraLevels", VI, -1},
    {"missionTendonTenpuraLevels", VI, 4},
    {"missionTendonTargetTenpuraLevels", VI, -1},
    {"missionTeisyokuTenpuraLevels", VI, 4},
    {"missionTeisyokuTargetTenpuraLevels", VI, -1},
    {"missionAmiTenpuraLevels", VI, 4},
    {"missionAmiTargetTenpuraLevels", VI, -1},
    {"missionZadizozirTargetTenpuraLevels", VI, -1},
    {"missionZadizozirTargetCount", P, 0},
    {"missionComboTargetCount", P, 0},
    {"missionSetCompleteNum", P, 0},
    {"itemVec", VI, 6},
    {"boostKonaTime", P, 0},
    {"boostTenkasuFlg", P, 0},
    {"boostTicketTime", P, 0},
    {"vadAdeTicketTime", P, 0},
    {"oilTime", P, 0},
    {"gomiNum", P, 0},
    {"missionZadizozirCancelAddFlg", P, 0},
    {"kisekaeItems1", VI, 73},
    {"kisekaeItems2", VI, 73},
    {"kisekaeItems3", VI, 49},
    {"kisekaeItems1NoticeFlg", VI, 73},
    {"kisekaeItems2NoticeFlg", VI, 73},
    {"kisekaeItems3NoticeFlg", VI, 49},
    {"jissekiTassei", VI, 81},
    {"jissekiHint", VI, 81},
    {"jissekiNoticeFlg", VI, 81},
    {"gachaFlg", P, 0},
    {"konaInterval", P, 0},
    {"gachaInterval", P, 0},
    {"zadizozirTenpuraLevel", P, 0},
    {"miniGameHiScore", P, 0},
    {"miniGameRuikeiScore", P, 0},
    {"miniGameNextHousyuu", P, 0},
    {"miniGameAsobikataFlg", P, 0},
    {"vadAdeTicketHiScore", P, 0},
    {"tutorialFlg", P, 0},
    {"tutorialOpeningEvent", P, 0},
    {"tutorialMiniGameTicketEvent", P, 0},
    {"tutorialReshipiEvent", P, 0},
    {"tutorialMissionEvent", P, 0},
    {"tutorialEp1Event", P, 0},
    {"tutorialEp2Event", P, 0},
    {"tutorialEp3Event", P, 0},
    {"tutorialEp4Event", P, 0},
    {"tutorialEp5Event", P, 0},
    {"tutorialEndingEvent", P, 0},
    {"tutorialReshipiCompleteEvent", P, 0},
    {"skipNum", P, 0},
    {"logSkip", VI, -1},
    {"logEvent", VS, -1},
    {"logNum", VI, -1},
    {"logRewardHouchiBonusNum", P, 0},
    {"logRewardKisekaeNum", P, 0},
    {"logRewardGachaNum", P, 0},
    {"logRewardKonaKaifukuNum", P, 0},
    {"logRewardJissekiHintNum", P, 0},
    {"logRewardMiniGameTicketNum", P, 0},
    {"logInterNum", P, 0},
};

// What a save leaves in the store's map under the game keys.
std::map<std::string, Value> gameKeys(const BaseSharedObject& so) {
    // Restricted to kKeys: other entries of the store stay out of the comparisons, and a new game
    // key is compared only once it is in that table.
    std::map<std::string, Value> out;
    for (const Key& k : kKeys) out[k.name] = so.data.get(k.name);
    return out;
}

// Sets a saved game's worth of fields away from their first-run values.
void playSomething(StatusManager& s) {
    s.playTime = 4321;
    s.soundNgBGM = 1;
    s.bgmNo = 2;
    s.rank = 12;
    s.exp = 7;
    // A fraction of .75 is exact in binary, so the money can be compared with EXPECT_EQ after the
    // trip to disk and back.
    s.money = 123456.75;
    s.tenpuraStock = 9;
    s.tenpuraMaxLevel = 30;
    s.tenpuraBuyMaxLevel = 28;
    s.reshipiPageNo = 27;
    s.tenpuraLevelHyoujiFlg = 1;
    s.maxCombo = 11;
    s.missionType = StatusManager::MISSION_TYPE_SUSHI;
    s.missionCompleteNum = 3;
    s.missionSushiTargetTenpuraLevels = {25, 26, 27, 28, 29, 25};
    s.missionZadizozirTargetTenpuraLevels = {26, 27};
    s.missionZadizozirTargetCount = 5;
    s.missionComboTargetCount = 6;
    s.itemVec[StatusManager::ITEM_TYPE_OIL] = 4;
    s.boostKonaTime = 100;
    s.oilTime = 50;
    s.gomiNum = 19;
    s.kisekaeItems2[1] = 1;
    s.kisekaeItems2[40] = 2;
    s.kisekaeItems3NoticeFlg[48] = 1;
    s.jissekiTassei[1] = 55;
    s.jissekiNoticeFlg[9] = 2;
    s.gachaInterval = 120;
    s.konaInterval = 400;
    s.miniGameRuikeiScore = 1500;
    s.miniGameNextHousyuu = 3;
    // Without the opening bit a load throws the whole save away and starts a new game, so tests
    // that reload these values depend on it; one test clears it for that very purpose.
    s.tutorialFlg = StatusManager::TUTORIAL_OPENING | StatusManager::TUTORIAL_MISSION;
    s.tutorialEp2Event = 4;
    // Goes in behind the placeholder, which gives each log column two entries.
    s.addLog("NEW天ぷら", 30);
    s.logInterNum = 8;
}

using StateGameStateSaveTest = GameStateFixture;

TEST_F(StateGameStateSaveTest, AFirstRunStartsTheNewGameAndCommitsEveryGameKey) {
    StatusManager& s = state();
    EXPECT_TRUE(s.initCompleteFlg);
    // The field says that this run loaded nothing, while the row on disk is already 1, as checked
    // further down, so that the next run finds a save.
    EXPECT_EQ(s.loadOK, 0);
    EXPECT_EQ(s.rank, 1);
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.tenpuraStock, 25);
    EXPECT_EQ(s.tenpuraMaxLevel, 1);
    EXPECT_EQ(s.tenpuraBuyMaxLevel, 1);
    EXPECT_EQ(s.reshipiPageNo, 1);
    EXPECT_EQ(s.missionType, StatusManager::MISSION_TYPE_NONE);
    EXPECT_EQ(s.miniGameNextHousyuu, 1);
    // Item 1 starts at 2, item 2 at 1 and the remaining 70 at 0; index 0 is not an item.
    for (const auto* layer : {s.kisekaeItems1.data(), s.kisekaeItems2.data()}) {
        EXPECT_EQ(layer[1], 2);
        EXPECT_EQ(layer[2], 1);
        for (int i = 3; i <= 72; ++i) EXPECT_EQ(layer[i], 0) << i;
    }
    EXPECT_EQ(s.kisekaeItems3[1], 2);
    EXPECT_EQ(s.kisekaeItems3[2], 1);
    EXPECT_EQ(s.logSkip, std::vector<int>{0});
    EXPECT_EQ(s.logEvent, std::vector<std::string>{""});
    EXPECT_EQ(s.logNum, std::vector<int>{0});
    for (const auto& piece : s.tenpuraVec) EXPECT_FALSE(piece);
    EXPECT_TRUE(s.missionSushiTargetTenpuraLevels.empty());

    // Each key in its value kind, fixed lists at their lengths; the start-up's flush wrote them.
    ASSERT_EQ(std::size(kKeys), 81u);
    for (const Key& k : kKeys) {
        const Value& v = store().data.get(k.name);
        EXPECT_EQ(v.kind(), k.kind) << k.name;
        if (k.length > 0) {
            EXPECT_EQ(v.length(), static_cast<std::size_t>(k.length)) << k.name;
        }
        EXPECT_TRUE(saved(k.name).has_value()) << k.name;
    }
    EXPECT_EQ(savedInt("loadOK"), 1);
    // These two keys are not among the game keys and must not appear just because the game
    // started.
    EXPECT_FALSE(saved(StatusManager::CHUDAN_TIME_MONEY_KEY));
    EXPECT_FALSE(saved(StatusManager::CHUDAN_TIME_OTHER_KEY));
}

TEST_F(StateGameStateSaveTest, ASaveFlushedAndRestartedComesBackWithThePotRebuilt) {
    StatusManager& s = state();
    playSomething(s);
    putPiece(0, 5, 100.5, 200.25);
    putPiece(3, 30, -12, 640).setVisible(false);  // being dragged: saved where its slot is
    // A shown merge place and plate count; a hidden one is empty.
    auto place = rt::make<Tenpura>();
    // Merge places follow visibility, unlike the pot piece above: the visible 17 is saved as 17,
    // the hidden 9 as 0.
    place->level = 17;
    s.tenpuraMergePlaceVec[1] = place;
    auto hidden = rt::make<Tenpura>();
    hidden->level = 9;
    hidden->setVisible(false);
    s.tenpuraMergePlaceVec[2] = hidden;
    auto plate = rt::make<Tenpura>();
    plate->level = 26;
    s.missionSushiTenpuraVec[4] = plate;

    s.dataSave();
    EXPECT_EQ(savedInt("rank"), 1) << "a save alone does not reach the disk";
    // Taken from the map after the save and before the restart, as the reference for the final
    // comparison.
    const auto before = gameKeys(store());
    ASSERT_TRUE(store().flush());

    // From here on only back is used; s belongs to the run that has ended.
    StatusManager& back = restart();
    EXPECT_EQ(back.loadOK, 1);
    EXPECT_EQ(back.rank, 12);
    EXPECT_EQ(back.money, 123456.75);
    EXPECT_EQ(back.tenpuraMergePlaceLevels, (std::array<int, 4>{0, 17, 0, 0}));
    EXPECT_EQ(back.missionSushiTenpuraLevels[4], 26);
    EXPECT_EQ(back.logEvent, (std::vector<std::string>{"", "NEW天ぷら"}));
    // The pot: a piece and a label for each saved slot, at its saved place.
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        const bool full = i == 0 || i == 3;
        EXPECT_EQ(static_cast<bool>(back.tenpuraVec[i]), full) << i;
        EXPECT_EQ(static_cast<bool>(back.tenpuraLevelHyoujiVec[i]), full) << i;
    }
    EXPECT_EQ(back.tenpuraVec[0]->level, 5);
    EXPECT_EQ(back.tenpuraVec[0]->x(), 100.5);
    EXPECT_EQ(back.tenpuraVec[0]->y(), 200.25);
    EXPECT_EQ(back.tenpuraVec[3]->level, 30);
    EXPECT_EQ(back.tenpuraVec[3]->x(), -12);
    EXPECT_EQ(back.tenpuraVec[3]->y(), 640);
    // Saving the state read back writes exactly what was saved; the merge places and plates
    // follow clips that only the main scene binds, so they are checked above instead.
    back.dataSave();
    const auto after = gameKeys(store());
    const std::set<std::string> plates = {
        "tenpuraMergePlaceLevels", "missionSushiTenpuraLevels", "missionTendonTenpuraLevels",
        "missionTeisyokuTenpuraLevels", "missionAmiTenpuraLevels"};
    for (const Key& k : kKeys)
        if (!plates.count(k.name)) {
            EXPECT_TRUE(after.at(k.name) == before.at(k.name))
                << k.name << ": " << after.at(k.name).toText() << " was "
                << before.at(k.name).toText();
        }
}

TEST_F(StateGameStateSaveTest, SavedLevelsAbove200ComeBackAs200AndRanksAbove99As99) {
    StatusManager& s = state();
    // Needed for the load to accept this save; the excessive values are then planted over it.
    s.tutorialFlg = StatusManager::TUTORIAL_OPENING;
    s.dataSave();
    // The values stand for a file saved elsewhere, not for the state's own lists.
    store().sharedLists = nullptr;
    // With the live lists detached, the flush writes what is planted here instead of replacing it
    // with the manager's own lists.
    auto& d = store().data;
    d["tenpuraLevels"] =
        V::IntVec{250, 0, 200, 201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A level-0 slot gets no piece even with a position.
    d["tenpuraPointXs"] = V::NumberVec(25, 33.0);
    d["tenpuraMergePlaceLevels"] = V::IntVec{999, 3, 0, 0};
    d["missionAmiTenpuraLevels"] = V::IntVec{0, 0, 0, 205};
    d["missionTendonTargetTenpuraLevels"] = V::IntVec{300, 12};
    d["missionZadizozirTargetTenpuraLevels"] = V::IntVec{201, 199};
    d["tenpuraMaxLevel"] = 250;
    d["tenpuraBuyMaxLevel"] = 201;
    d["zadizozirTenpuraLevel"] = 250;
    d["rank"] = 150;
    ASSERT_TRUE(store().flush());

    StatusManager& back = restart();
    // 250, 200 and 201 all end at 200: the limit is inclusive and applied element by element, just
    // as the queue 300, 12 below becomes 200, 12.
    EXPECT_EQ(back.tenpuraVec[0]->level, 200);
    EXPECT_EQ(back.tenpuraVec[0]->x(), 33);
    EXPECT_FALSE(back.tenpuraVec[1]);
    EXPECT_EQ(back.tenpuraVec[2]->level, 200);
    EXPECT_EQ(back.tenpuraVec[3]->level, 200);
    EXPECT_EQ(back.tenpuraMergePlaceLevels[0], 200);
    EXPECT_EQ(back.missionAmiTenpuraLevels[3], 200);
    EXPECT_EQ(back.missionTendonTargetTenpuraLevels, (std::vector<int>{200, 12}));
    EXPECT_EQ(back.missionZadizozirTargetTenpuraLevels, (std::vector<int>{200, 199}));
    EXPECT_EQ(back.tenpuraMaxLevel, 200);
    EXPECT_EQ(back.tenpuraBuyMaxLevel, 200);
    EXPECT_EQ(back.zadizozirTenpuraLevel, 200);
    EXPECT_EQ(back.rank, 99);
}

TEST_F(StateGameStateSaveTest, ASavedRankComesBackWithinItsTable) {
    // Both ends of the range and a step beyond each: 0 and 100 lie just outside and are pulled to
    // 1 and 99, and -5 is held at 1 as well.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1}, {50, 50}, {99, 99}, {100, 99}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        // Fetched anew in each round, because the round before ended in a restart.
        StatusManager& s = state();
        s.tutorialFlg = StatusManager::TUTORIAL_OPENING;
        s.dataSave();
        store().sharedLists = nullptr;
        store().data["rank"] = stored;
        ASSERT_TRUE(store().flush());
        StatusManager& back = restart();
        EXPECT_EQ(back.rank, loaded);
    }
}

TEST_F(StateGameStateSaveTest, ASaveFromAnUnfinishedOpeningStartsANewGame) {
    StatusManager& s = state();
    playSomething(s);
    // The rest of this save is complete, so the new game after the restart comes from this flag
    // alone.
    s.tutorialFlg = 0;
    putPiece(0, 5);
    s.dataSave();
    ASSERT_TRUE(store().flush());

    StatusManager& back = restart();
    EXPECT_EQ(back.loadOK, 0);
    EXPECT_EQ(back.rank, 1);
    EXPECT_EQ(back.money, 0);
    EXPECT_EQ(back.tenpuraStock, 25);
    EXPECT_FALSE(back.tenpuraVec[0]);
    EXPECT_EQ(back.logSkip.size(), 1u);
    // A new game within the same run keeps the earlier log and adds a placeholder.
    back.addLog("NEW天ぷら", 2);
    // dataInit appends to the log rather than resetting it: two entries become three, the last one
    // empty.
    back.dataInit();
    EXPECT_EQ(back.logEvent, (std::vector<std::string>{"", "NEW天ぷら", ""}));
}

TEST_F(StateGameStateSaveTest, MissingOrUnreadableKeysKeepTheirFirstRunValues) {
    struct Case {
        const char* key;
        Value stored;  // null deletes the key at the flush
        std::function<void(const StatusManager&)> check;
    };
    // Text counts as a number only as a whole: "12abc" gives the first-run 25, not 12, whereas "3"
    // inside itemVec gives 3. List elements are judged one by one, so "x" costs only its own slot.
    const Case cases[] = {
        {"money", V(nullptr), [](auto& s) { EXPECT_EQ(s.money, 0); }},
        {"rank", V("abc"), [](auto& s) { EXPECT_EQ(s.rank, 1); }},
        {"tenpuraMaxLevel", V(V::List{V(1)}), [](auto& s) { EXPECT_EQ(s.tenpuraMaxLevel, 1); }},
        {"miniGameNextHousyuu", V(nullptr), [](auto& s) { EXPECT_EQ(s.miniGameNextHousyuu, 1); }},
        {"tenpuraStock", V("12abc"), [](auto& s) { EXPECT_EQ(s.tenpuraStock, 25); }},
        // A short list from an older save: the rest keeps its first-run values.
        {"kisekaeItems1", V(V::IntVec{0, 1}),
         [](auto& s) {
             // Element 1 was stored as 1 and replaces the first-run 2; element 2 lies past the
             // short list and keeps its first-run 1.
             EXPECT_EQ(s.kisekaeItems1[1], 1);
             EXPECT_EQ(s.kisekaeItems1[2], 1);
             EXPECT_EQ(s.kisekaeItems1[72], 0);
         }},
        {"jissekiTassei", V("junk"), [](auto& s) { EXPECT_EQ(s.jissekiTassei[80], 0); }},
        {"tenpuraPointYs", V(V::NumberVec{5.5}),
         [](auto& s) {
             EXPECT_EQ(s.tenpuraPointYs[0], 5.5);
             EXPECT_EQ(s.tenpuraPointYs[24], 0);
         }},
        {"itemVec", V(V::List{V(0), V("3"), V("x")}),
         [](auto& s) {
             EXPECT_EQ(s.itemVec[1], 3);
             EXPECT_EQ(s.itemVec[2], 0);
         }},
        // Play-log columns of different lengths are padded to the longest.
        {"logNum", V(V::IntVec{0}),
         [](auto& s) {
             // The stored logEvent has two entries, so the single 0 is padded with another 0.
             EXPECT_EQ(s.logNum, (std::vector<int>{0, 0}));
             EXPECT_EQ(s.logEvent.size(), 2u);
         }},
        {"logEvent", V(V::List{V(""), V("スキップ")}),
         [](auto& s) { EXPECT_EQ(s.logEvent.back(), "スキップ"); }},
    };
    StatusManager& s = state();
    playSomething(s);
    // These differ from the first-run values 1, 0, 1 and 0, so a default seen after the restart
    // cannot be mistaken for what was saved.
    s.rank = 2;
    s.money = 10;
    s.tenpuraMaxLevel = 7;
    s.jissekiTassei[80] = 3;
    s.dataSave();
    // The cases stand for an older or damaged file, not for the state's own lists.
    store().sharedLists = nullptr;
    // All the damage goes into one file, so the checks also show that a bad key does not disturb
    // its neighbours.
    for (const Case& c : cases) store().data[c.key] = c.stored;
    ASSERT_TRUE(store().flush());

    lines.clear();
    StatusManager& back = restart();
    // Single bad keys do not void the save: it still counts as loaded.
    EXPECT_EQ(back.loadOK, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.check(back);
    }
    // Whatever was readable came back.
    EXPECT_EQ(back.playTime, 4321);
    EXPECT_EQ(back.kisekaeItems2[40], 2);
    EXPECT_TRUE(
        logged("[StatusManager] <WARNING> saved key money is missing or unreadable; it "
               "keeps its first-run value"));
    EXPECT_TRUE(
        logged("[StatusManager] <WARNING> saved list kisekaeItems1 holds 2 elements; "
               "read as 73"));
    // Money that could not be read is a number again, and adding keeps it one.
    back.addMoney(5);
    EXPECT_EQ(back.money, 5);
}

TEST_F(StateGameStateSaveTest, DataInitWithinARunEmptiesThePotAndTheLiveReferences) {
    StatusManager& s = state();
    // Taken before anything is played, while the map still holds what the start-up saved.
    const auto firstRun = gameKeys(store());
    playSomething(s);
    putPiece(2, 8);
    s.tenpuraMergePlaceVec[0] = rt::make<Tenpura>();
    s.missionSushiTargetTenpuraLevels = {4, 5, 6};
    s.dataInit();
    EXPECT_FALSE(s.tenpuraVec[2]);
    EXPECT_FALSE(s.tenpuraMergePlaceVec[0]);
    // Three targets become three zeros: the queue is emptied by value, not by length. A first
    // run's queue has no elements at all, which is why the loop below treats these keys apart.
    EXPECT_EQ(s.missionSushiTargetTenpuraLevels, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s.rank, 1);
    EXPECT_EQ(s.tenpuraStock, 25);
    // No dataSave is called here, so the 1 in the map shows that dataInit saves by itself.
    EXPECT_EQ(store().data.get("rank").toInt(), 1);
    // Every other key is saved as a first run saves it; the play log runs on, and the
    // mission queues keep their lengths, emptied.
    const std::set<std::string> runOn = {"logSkip", "logEvent", "logNum"};
    for (const auto& [key, value] : gameKeys(store())) {
        if (runOn.count(key)) continue;
        if (key.find("TargetTenpuraLevels") != std::string::npos) {
            const auto queue = SavedValue::numbers(value);
            ASSERT_TRUE(queue) << key;
            for (const auto& e : *queue) EXPECT_EQ(e, 0) << key;
            continue;
        }
        EXPECT_TRUE(value == firstRun.at(key)) << key;
    }
}
}  // namespace

// Shows the two routes to disk: a flush reads the lists from the manager at that moment, while the
// numbers come from the map, where a save puts them. A flush by itself can therefore pair new
// lists with old numbers.
TEST_F(StateGameStateSaveTest, AFlushWritesTheListsAsTheyAreAndTheNumbersAsLastSaved) {
    StatusManager& s = state();
    ASSERT_TRUE(store().flush());
    // The row as the first flush left it, which must survive the change to 999 further down.
    const auto moneyBefore = saved("money");
    // Changes in place, then a flush by some other component, with no save in between.
    struct Case {
        const char* key;
        std::function<void()> change;
        // The expected row text, one element per line with a closing newline; null where only the
        // row's end is checked, further down.
        const char* row;
    };
    // addItem(3, 2) turns six zeros into 0, 0, 0, 2, 0, 0. The log row opens with a blank line,
    // which is the empty placeholder.
    const Case cases[] = {
        {"itemVec", [&] { s.addItem(3, 2); }, "0\n0\n0\n2\n0\n0\n"},
        {"jissekiHint", [&] { s.jissekiHint[80] = 1; }, nullptr},
        {"logEvent", [&] { s.addLog("NEW天ぷら", 4); }, "\nNEW天ぷら\n"},
        {"kisekaeItems3", [&] { s.kisekaeItems3[48] = 1; }, nullptr},
    };
    for (const Case& c : cases) c.change();
    s.money = 999;
    ASSERT_TRUE(store().flush());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto row = saved(c.key);
        ASSERT_TRUE(row);
        if (c.row) {
            EXPECT_EQ(*row, c.row);
        }
    }
    // Index 80 is the last of 81 elements, so the change must show in the row's final two
    // characters; the same holds for index 48 of 49.
    EXPECT_EQ(saved("jissekiHint")->substr(saved("jissekiHint")->size() - 2), "1\n");
    EXPECT_EQ(saved("kisekaeItems3")->substr(saved("kisekaeItems3")->size() - 2), "1\n");
    // A number reaches the map only through a save.
    EXPECT_EQ(saved("money"), moneyBefore);
    s.dataSave();
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(saved("money"), "999");
    // And the next run reads the lists back as they were flushed.
    s.tutorialFlg = StatusManager::TUTORIAL_OPENING;
    s.dataSave();
    ASSERT_TRUE(store().flush());
    StatusManager& back = restart();
    EXPECT_EQ(back.itemVec[3], 2);
    EXPECT_EQ(back.jissekiHint[80], 1);
    EXPECT_EQ(back.logEvent.back(), "NEW天ぷら");
}
