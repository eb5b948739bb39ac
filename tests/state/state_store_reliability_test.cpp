/*
 * Checks that a flush is all or nothing, first by killing a child process at random moments, then
 * by failing one file operation after another. Both tests write the same value under many keys,
 * reopen the store and expect the keys to agree again, so a mixture of two flushes shows up at
 * once. An integrity check of the database files follows in each round.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "FaultVfs.h"
#include "support/StoreFixture.h"

namespace {
constexpr int kKeys = 30;

std::string key(int i) {
    return "key" + std::to_string(i);
}

// The vector repeats the length of the value, which ties it to the same flush: "v0" gives 64 times
// 2.
void writeAll(MySqlLite* so, const std::string& value) {
    for (int i = 0; i < kKeys; ++i) so->data[key(i)] = value;
    so->data["vec"] = Value::IntVec(64, static_cast<std::int32_t>(value.size()));
}

// The one value every key holds; empty when the keys disagree or any is missing.
std::string commonValue(const MySqlLite* so) {
    std::set<std::string> values;
    for (int i = 0; i < kKeys; ++i) {
        if (!so->data.has(key(i))) return "";
        values.insert(so->data.get(key(i)).toText());
    }
    return values.size() == 1 ? *values.begin() : "";
}

bool soundDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}
}  // namespace

using StateStoreReliabilityTest = StoreFixture;

TEST_F(StateStoreReliabilityTest, AProcessKilledMidFlushLeavesAllOfItsKeysOrNone) {
    MySqlLite* so = open();
    writeAll(so, "start");
    ASSERT_TRUE(so->flush());
    so->backupEXE();
    MySqlLite::resetForTest();  // no connection may cross the fork

    // The fixed seed repeats the same delays in each run; where in a flush the kill lands still
    // depends on the machine.
    std::mt19937 rng(7);
    std::set<std::string> seen;
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            MySqlLite* child = MySqlLite::getLocal("pelmora");
            for (int i = 0;; ++i) {
                // The padding brings a flush to about 45,000 bytes over 30 keys, which gives the
                // kill more time to hit one halfway.
                writeAll(child,
                         std::to_string(round) + "-" + std::to_string(i) + std::string(1500, 'x'));
                // A normal exit makes WIFSIGNALED false in the parent, so a failed flush in the
                // child fails the test.
                if (!child->flush()) _exit(3);
                // Runs at i = 0, 3, 6 and so on, so that a kill can also land in a backup copy.
                if (i % 3 == 0) child->backupEXE();
            }
        }
        usleep(std::uniform_int_distribution<int>(30000, 150000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        so = open();
        ASSERT_FALSE(layer()->overlay.isShown()) << layer()->overlay.message();
        const std::string value = commonValue(so);
        ASSERT_FALSE(value.empty()) << "round " << round;
        EXPECT_EQ(so->data.get("vec"),
                  Value(Value::IntVec(64, static_cast<std::int32_t>(value.size()))));
        seen.insert(value);
        MySqlLite::resetForTest();
        EXPECT_TRUE(soundDatabase(live));
        EXPECT_TRUE(soundDatabase(backup));
    }
    EXPECT_GE(seen.size(), 3u);  // the children got to flush before they were killed
}

TEST_F(StateStoreReliabilityTest, InjectedIoFailuresNeverLoseACommittedKey) {
    FaultVfs vfs;
    MySqlLite* so = open();
    writeAll(so, "v0");
    ASSERT_TRUE(so->flush());
    so->backupEXE();
    MySqlLite::resetForTest();

    std::string committed = "v0";
    int failedRuns = 0;
    for (int n = 1;; ++n) {
        const std::string next = "v" + std::to_string(n);
        rt::Files::failOperation(n);
        so = open();
        writeAll(so, next);
        const bool flushed = so->flush();
        so->backupEXE();
        // Read before the injection is switched off. False means the run finished in fewer than n
        // operations and nothing failed.
        const bool hit = rt::Files::operationCount() >= n;
        rt::Files::failOperation(0);
        if (layer()->overlay.isShown()) ++failedRuns;
        if (!hit) {
            EXPECT_TRUE(flushed);
        }
        MySqlLite::resetForTest();

        so = open();
        ASSERT_FALSE(layer()->overlay.isShown()) << "n=" << n << " " << layer()->overlay.message();
        const std::string value = commonValue(so);
        // A failure may come before or after the commit, so both values are allowed; only a flush
        // that answered true has to be found again.
        ASSERT_TRUE(value == committed || value == next) << "n=" << n << " got '" << value << "'";
        if (flushed) {
            EXPECT_EQ(value, next) << "n=" << n;
        }
        // The value found becomes the next baseline: if v5 did not get through, round 6 accepts v4
        // or v6.
        committed = value;
        MySqlLite::resetForTest();
        EXPECT_TRUE(soundDatabase(live)) << "n=" << n;
        // The first run without a hit ends the loop, as every earlier operation has had its turn
        // to fail.
        if (!hit) break;
        ASSERT_LT(n, 2000);
    }
    EXPECT_GT(failedRuns, 0);
}
