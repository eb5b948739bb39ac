// Save store: flush of the game's 81 keys against raw prepared upserts of the same rows on the
// same file and journal mode, and the backup copy against a plain file copy.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/platform/Paths.h"
#include "state/store/MySqlLite.h"
#include "state/store/RowCodec.h"

namespace {
// One row of the fixture: the save key, the code that picks its value kind in gameValue, and an
// element count. The count is read only for the list kinds, so the "P" and "N" entries carry 0.
struct Key {
    const char* name;
    const char* code;
    int length;
};

// The game's keys with their kinds and realistic list lengths (the play log at 200 entries).
const Key kKeys[] = {
    {"loadOK", "P", 0},
    {"playTime", "P", 0},
    {"soundNgBGM", "P", 0},
    {"soundNgSE", "P", 0},
    {"bgmNo", "P", 0},
    {"rank", "P", 0},
    {"exp", "P", 0},
    {"money", "N", 0},
    {"tenpuraStock", "P", 0},
    {"tenpuraLevels", "VI", 25},
    {"tenpuraPointXs", "VN", 25},
    {"tenpuraPointYs", "VN", 25},
    {"tenpuraMergePlaceLevels", "VI", 4},
    {"tenpuraMaxLevel", "P", 0},
    {"tenpuraBuyMaxLevel", "P", 0},
    {"reshipiPageNo", "P", 0},
    {"tenpuraLevelHyoujiFlg", "P", 0},
    {"maxCombo", "P", 0},
    {"missionType", "P", 0},
    {"missionCompleteNum", "P", 0},
    {"missionSushiTenpuraLevels", "VI", 6},
    {"missionSushiTargetTenpuraLevels", "VI", 12},
    {"missionTendonTenpuraLevels", "VI", 4},
    {"missionTendonTargetTenpuraLevels", "VI", 12},
    {"missionTeisyokuTenpuraLevels", "VI", 4},
    {"missionTeisyokuTargetTenpuraLevels", "VI", 12},
    {"missionAmiTenpuraLevels", "VI", 4},
    {"missionAmiTargetTenpuraLevels", "VI", 12},
    {"missionZadizozirTargetTenpuraLevels", "VI", 2},
    {"missionZadizozirTargetCount", "P", 0},
    {"missionComboTargetCount", "P", 0},
    {"missionSetCompleteNum", "P", 0},
    {"itemVec", "VI", 6},
    {"boostKonaTime", "P", 0},
    {"boostTenkasuFlg", "P", 0},
    {"boostTicketTime", "P", 0},
    {"vadAdeTicketTime", "P", 0},
    {"oilTime", "P", 0},
    {"gomiNum", "P", 0},
    {"missionZadizozirCancelAddFlg", "P", 0},
    {"kisekaeItems1", "VI", 73},
    {"kisekaeItems2", "VI", 73},
    {"kisekaeItems3", "VI", 49},
    {"kisekaeItems1NoticeFlg", "VI", 73},
    {"kisekaeItems2NoticeFlg", "VI", 73},
    {"kisekaeItems3NoticeFlg", "VI", 49},
    {"jissekiTassei", "VI", 81},
    {"jissekiHint", "VI", 81},
    {"jissekiNoticeFlg", "VI", 81},
    {"gachaFlg", "P", 0},
    {"konaInterval", "P", 0},
    {"gachaInterval", "P", 0},
    {"zadizozirTenpuraLevel", "P", 0},
    {"miniGameHiScore", "P", 0},
    {"miniGameRuikeiScore", "P", 0},
    {"miniGameNextHousyuu", "P", 0},
    {"miniGameAsobikataFlg", "P", 0},
    {"vadAdeTicketHiScore", "P", 0},
    {"tutorialFlg", "P", 0},
    {"tutorialOpeningEvent", "P", 0},
    {"tutorialMiniGameTicketEvent", "P", 0},
    {"tutorialReshipiEvent", "P", 0},
    {"tutorialMissionEvent", "P", 0},
    {"tutorialEp1Event", "P", 0},
    {"tutorialEp2Event", "P", 0},
    {"tutorialEp3Event", "P", 0},
    {"tutorialEp4Event", "P", 0},
    {"tutorialEp5Event", "P", 0},
    {"tutorialEndingEvent", "P", 0},
    {"tutorialReshipiCompleteEvent", "P", 0},
    {"skipNum", "P", 0},
    {"logSkip", "VI", 200},
    {"logEvent", "VS", 200},
    {"logNum", "VI", 200},
    {"logRewardHouchiBonusNum", "P", 0},
    {"logRewardKisekaeNum", "P", 0},
    {"logRewardGachaNum", "P", 0},
    {"logRewardKonaKaifukuNum", "P", 0},
    {"logRewardJissekiHintNum", "P", 0},
    {"logRewardMiniGameTicketNum", "P", 0},
    {"logInterNum", "P", 0},
};
// Stops the build when a key is added or dropped without the stated count being changed too, since
// the timings are described as being for 81 rows.
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == 81);

// The value of a key in round r: every round changes every key.
Value gameValue(const Key& k, int r) {
    // Copied into a std::string so that the comparisons below look at characters; == on two const
    // char* would compare addresses.
    const std::string code = k.code;
    // Round 0 gives 3, round 1 gives 10, so no two neighbouring rounds agree.
    if (code == "P") return Value(r * 7 + 3);
    if (code == "N") return Value(123456789.125 * (r + 1));
    if (code == "VI") {
        Value::IntVec v(static_cast<std::size_t>(k.length));
        // Wraps at 200: in round 0 element 15 is 195 and element 16 is 208 % 200 = 8. Raising r by
        // one moves each element by one step, so the whole list differs from the round before.
        for (int i = 0; i < k.length; ++i) v[static_cast<std::size_t>(i)] = (i * 13 + r) % 200;
        return Value(v);
    }
    if (code == "VN") {
        Value::NumberVec v(static_cast<std::size_t>(k.length));
        // Element 2 in round 1 is 120.5 + 6.5 + 1 = 128, a fraction-bearing list whose elements
        // all move with r.
        for (int i = 0; i < k.length; ++i) v[static_cast<std::size_t>(i)] = 120.5 + i * 3.25 + r;
        return Value(v);
    }
    // Reached by whatever code was not matched above; in kKeys that is only "VS", the text list of
    // logEvent.
    Value::TextVec v(static_cast<std::size_t>(k.length));
    for (int i = 0; i < k.length; ++i)
        v[static_cast<std::size_t>(i)] = "tenpuraNew_" + std::to_string((i + r) % 200);
    return Value(v);
}

// A store on a fresh storage folder holding the game's keys of round 0, flushed.
class BenchStore {
  public:
    BenchStore() {
        // mkdtemp writes the unique suffix over the six X characters in place, so it needs a
        // writable string and not a literal.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir + "/install");
        rt::Paths::setStorageDir(dir);
        rt::Paths::setInstallDir(dir + "/install");
        MySqlLite::resetForTest();
        // The SQL in BM_RawUpserts names the table etc_data_pelmora, so a change of this name has
        // to be carried over there.
        so = MySqlLite::getLocal("pelmora");
        // Writing round 0 here means the rows exist before timing starts, so the benchmarks
        // measure updates and not first inserts.
        setRound(0);
        so->flush();
    }
    ~BenchStore() {
        MySqlLite::resetForTest();
        // Takes the install folder and the copy made by BM_PlainFileCopy along, as both lie under
        // dir.
        std::filesystem::remove_all(dir);
    }
    // Changes the values in data only; the caller decides when to flush, which lets the benchmarks
    // keep this part out of the timing.
    void setRound(int r) {
        for (const auto& k : kKeys) so->data[k.name] = gameValue(k, r);
    }

    std::string dir;
    // Obtained from getLocal and not deleted here.
    MySqlLite* so = nullptr;
};

void BM_FlushGameKeys(benchmark::State& state) {
    BenchStore store;
    int r = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Incremented before use: round 0 is already stored, so the first timed flush must carry
        // round 1 to have something to write.
        store.setRound(++r);
        state.ResumeTiming();
        if (!store.so->flush()) state.SkipWithError("flush failed");
    }
}

// The constructor has flushed and nothing is assigned afterwards, so this is the cost of a flush
// that finds no new values.
void BM_FlushUnchanged(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state)
        if (!store.so->flush()) state.SkipWithError("flush failed");
}

// The baseline: one transaction of 81 upserts through a prepared statement, texts ready, on
// the same file, table and journal mode.
void BM_RawUpserts(benchmark::State& state) {
    BenchStore store;
    // Borrowed from the store, which is what puts the baseline on the same file and journal mode;
    // it must not be closed here.
    sqlite3* db = store.so->oneSQL->connIns.handle();
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop, so SQL parsing is not timed. As round 0 is stored, each
    // insert meets its key and takes the DO UPDATE branch, where excluded is the row that was
    // offered.
    sqlite3_prepare_v2(
        db,
        "INSERT INTO etc_data_pelmora (key, value, type) VALUES (?, ?, ?) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type",
        -1, &st, nullptr);
    int r = 0;
    std::vector<EncodedRow> rows;
    for (auto _ : state) {
        state.PauseTiming();
        ++r;
        rows.clear();
        // Filled in kKeys order, because the timed loop pairs rows[i] with kKeys[i].
        for (const auto& k : kKeys) {
            Value v = gameValue(k, r);
            rows.push_back(RowCodec::encode(v));
        }
        state.ResumeTiming();
        // Without an explicit transaction SQLite would commit each of the 81 statements
        // separately, and commit cost would swamp the comparison.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            sqlite3_bind_text(st, 1, kKeys[i].name, -1, SQLITE_STATIC);
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so rows must stay
            // untouched until the last step of this round.
            sqlite3_bind_text(st, 2, rows[i].text.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, rows[i].code.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(st);
            // A stepped statement has to be reset before it accepts new bindings for the next key.
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Must come before store is destroyed at the end of the function, while the connection is
    // still there.
    sqlite3_finalize(st);
}

void BM_Backup(benchmark::State& state) {
    BenchStore store;
    // Taken once before the loop, to set the copy time against the size of the database.
    state.counters["bytes"] = static_cast<double>(store.so->oneSQL->getDBSize());
    for (auto _ : state) {
        // Raised again in each iteration because a successful backup is recognised below by the
        // flag being back at 0.
        store.so->oneSQL->backUpupdFlg = 1;
        store.so->backupEXE();
        if (store.so->oneSQL->backUpupdFlg != 0) state.SkipWithError("backup failed");
    }
}

void BM_PlainFileCopy(benchmark::State& state) {
    BenchStore store;
    const std::string from = store.so->getUserDB_PATH();
    const std::string to = store.dir + "/plain-copy.db";
    // From the second iteration on the target exists, and copy_file would throw without
    // overwrite_existing.
    for (auto _ : state)
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}
}  // namespace

// The baseline and the flush it is compared with get the same minimum of two seconds; the other
// three keep the library's default.
BENCHMARK(BM_RawUpserts)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FlushGameKeys)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FlushUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Backup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
