/*
 * Runs Migration on save data built in memory and compares the resulting keys. One batch moves old
 * keys to new names, turns the old ad flag into a boolean and fills in defaults; it then records
 * its number in System.MigrationNo, which stops it from running again. The last test listens to
 * the log through a tap and a sink.
 */
#include "state/Migration.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RecordingSink.h"
#include "util/Log.h"

namespace {
using V = Value;

// Takes the data by value, so the caller's map stays as it was and can be migrated again.
SaveData migrated(SaveData data) {
    Migration m;
    m.migrate(data);
    return data;
}
}  // namespace

TEST(StateMigrationTest, AFreshInstallGetsEveryDefault) {
    SaveData d = migrated({});
    EXPECT_EQ(d.get("System.LastLaunch"), V(0));
    EXPECT_EQ(d.get("System.EventUserKubun"), V(0));
    EXPECT_EQ(d.get("System.PnPushFlg"), V(false));
    EXPECT_EQ(d.get("System.NoAds"), V(false));
    EXPECT_EQ(d.get("System.KVUserId"), V(""));
    EXPECT_EQ(d.get("System.RefundCount"), V(0));
    EXPECT_EQ(d.get("System.MigrationNo"), V(1));
    // Seven keys and no more: old keys that were absent are not added as nulls.
    EXPECT_EQ(d.size(), 7u);
}

TEST(StateMigrationTest, OldKeysMoveToTheirNewNamesAndAreNulled) {
    SaveData old;
    old["System.LastAppData"] = "1700000000";
    // Both old launch keys are set to show which one wins: System.LastAppData is preferred, and
    // lastAppData counts when the other is absent.
    old["lastAppData"] = "1600000000";
    old["event_user_kubun"] = "1";
    old["pushFlg"] = true;
    old["system_kv_user_id"] = "abc";
    old["system_refund_count"] = "2";
    SaveData d = migrated(old);
    EXPECT_EQ(d.get("System.LastLaunch"), V("1700000000"));
    EXPECT_EQ(d.get("System.EventUserKubun"), V("1"));
    EXPECT_EQ(d.get("System.PnPushFlg"), V(true));
    EXPECT_EQ(d.get("System.KVUserId"), V("abc"));
    EXPECT_EQ(d.get("System.RefundCount"), V("2"));
    for (const char* key : {"System.LastAppData", "lastAppData", "event_user_kubun", "pushFlg",
                            "system_kv_user_id", "system_refund_count"})
        EXPECT_TRUE(d.get(key).isNull()) << key;

    SaveData onlyOld;
    onlyOld["lastAppData"] = 5;
    d = migrated(onlyOld);
    EXPECT_EQ(d.get("System.LastLaunch"), V(5));
    EXPECT_TRUE(d.get("lastAppData").isNull());
    EXPECT_FALSE(d.has("System.LastAppData"));
}

TEST(StateMigrationTest, FlagsAreTrueOnlyForValuesEqualToOne) {
    struct Case {
        Value noad;
        bool noAds;
    };
    const Case cases[] = {{V("1"), true},  {V(1), true},      {V(true), true},   {V("0"), false},
                          {V("2"), false}, {V(false), false}, {V::null(), false}};
    for (const auto& c : cases) {
        SaveData d;
        d["noad"] = c.noad;
        d = migrated(d);
        EXPECT_EQ(d.get("System.NoAds"), V(c.noAds)) << c.noad.toText();
        EXPECT_TRUE(d.get("noad").isNull());
    }
}

TEST(StateMigrationTest, RunsOncePerInstallAndKeepsNewKeysThatExist) {
    SaveData done;
    // The batch number is accepted as text too. The size of 3 shows that no default was added, and
    // noad is not converted.
    done["System.MigrationNo"] = "1";
    done["System.LastLaunch"] = "123";
    done["noad"] = "1";
    EXPECT_EQ(migrated(done).size(), 3u);
    EXPECT_EQ(migrated(done).get("System.LastLaunch"), V("123"));

    // A store where batch 0 has not run but the new keys were already written.
    SaveData partial;
    // These values differ from the defaults 0, false and the empty text, so a default written over
    // them would show.
    partial["System.LastLaunch"] = "1700000000";
    partial["System.NoAds"] = true;
    partial["System.KVUserId"] = "user";
    SaveData d = migrated(partial);
    EXPECT_EQ(d.get("System.LastLaunch"), V("1700000000"));
    EXPECT_EQ(d.get("System.NoAds"), V(true));
    EXPECT_EQ(d.get("System.KVUserId"), V("user"));
    EXPECT_EQ(d.get("System.MigrationNo"), V(1));

    // migrate hands back the map it was given.
    SaveData map;
    Migration m;
    EXPECT_EQ(&m.migrate(map), &map);
}

namespace {
// Reaches the log operations of the base, which only subclasses see.
class LoggingMigration : public Migration {
  public:
    using Migration::logDebug;
    using Migration::logWarning;
    using Migration::Migration;
};

}  // namespace

TEST(StateMigrationTest, LogsUnderItsNameWithDebugLinesOffByDefault) {
    std::vector<std::string> lines;
    // The tap is global and its lambda holds a reference to lines, so it must be removed before
    // this test returns.
    Log::setTap([&](const std::string& line) { lines.push_back(line); });
    RecordingSink sink;
    LoggingMigration m(false, &sink);
    m.logDebug("hidden");
    // With debug lines off, neither this call nor logDebug leaves anything in the tap or the sink.
    m.onDeactivate();
    m.logWarning("w");
    m.setDebugLogEnabled();
    m.exit();
    Log::setTap(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"[Migration] <WARNING> w", "[Migration] exit()"}));
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"warning Migration w", "info Migration exit()"}));
}
