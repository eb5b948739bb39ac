/*
 * Drives the save store through damaged, missing and unusable files and checks what the next start
 * makes of them. The recovery tests begin with a backup of two keys and a live file that has a
 * third, change the files between two stores, then restart and look at the overlay, the loaded
 * keys and the bytes on disk. With a usable backup, a live file that is older, missing, empty or
 * without save rows is restored silently, while a newer damaged one waits for the button. The
 * fault tests start from a bare fixture and cover free space, the master file and a failed
 * statement.
 */
#include "state/store/StoreMessages.h"
#include "support/StoreFixture.h"

namespace {
using V = Value;

// 8192 times the letter Z: without the SQLite header the file is refused as no database.
const std::string kGarbage(8192, '\x5a');
}  // namespace

// A store with two keys flushed and backed up; the live file then holds a third key.
class StateStoreRecoveryTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        MySqlLite* so = open();
        so->data["saved"] = "backup";
        so->data["vec"] = V::IntVec{1, 2};
        so->flush();
        so->backupEXE();
        so->data["later"] = 3;
        so->flush();
        // Dropped before the tests touch the files, so that restart() has to read them from disk
        // again.
        MySqlLite::resetForTest();
        // Kept to compare byte by byte later: a restore reads the backup and must not alter it.
        backupBytes = *rt::Files::readAll(backup);
    }

    // Replaces the live file and then sets its time; the other order would lose the time, as
    // writing renews it. A negative ageSeconds makes the file older than the backup, a positive
    // one newer.
    void damageLive(const std::string& bytes, int ageSeconds) {
        ASSERT_TRUE(rt::Files::writeAll(live, bytes));
        age(live, ageSeconds);
    }

    std::string backupBytes;
};

TEST_F(StateStoreRecoveryTest, ADamagedLiveFileOlderThanTheBackupIsRestoredSilently) {
    const std::string liveBytes = *rt::Files::readAll(live);
    // The two cut files still begin with a valid SQLite header, so looking at the header alone
    // would not find the damage. 100 bytes are exactly that header, with nothing after it.
    const std::string damages[] = {kGarbage, liveBytes.substr(0, liveBytes.size() / 2),
                                   liveBytes.substr(0, 100)};
    for (const auto& bytes : damages) {
        damageLive(bytes, -3600);
        MySqlLite* so = restart();
        EXPECT_FALSE(layer()->overlay.isShown()) << bytes.size();
        EXPECT_EQ(layer()->openErrFlg, 0);
        EXPECT_EQ(so->data.get("saved"), V("backup"));
        EXPECT_EQ(so->data.get("vec"), V(V::IntVec{1, 2}));
        EXPECT_FALSE(so->data.has("later"));  // newer than the backup: lost with the live file
        so->data["after"] = 1;
        EXPECT_TRUE(so->flush());
        // Checked after a flush, so it also shows that the store now writes to the live file and
        // not to the backup.
        EXPECT_EQ(*rt::Files::readAll(backup), backupBytes);
        MySqlLite::resetForTest();
    }
}

TEST_F(StateStoreRecoveryTest, ADamagedLiveFileNewerThanTheBackupAsksForTheRestore) {
    const std::string liveBytes = *rt::Files::readAll(live);
    const std::string damages[] = {kGarbage, liveBytes.substr(0, liveBytes.size() / 2)};
    for (const auto& bytes : damages) {
        // An hour newer than the backup, the live file may have held progress that the backup
        // lacks, so the player has to decide.
        damageLive(bytes, 3600);
        MySqlLite* so = restart();
        OneSQL* one = layer();
        ASSERT_TRUE(one->overlay.isShown()) << bytes.size();
        EXPECT_EQ(one->openErrFlg, 4);
        // The date shown is that of the backup, since it tells the player how far the restored
        // game reaches.
        const std::string date = OneSQL::fileDateToString(backup);
        EXPECT_FALSE(date.empty());
        EXPECT_EQ(one->overlay.message(), StoreMessages::saveDataFailure(1, date));
        EXPECT_EQ(one->overlay.buttonText(), "バックアップデータを使う");
        // Never the first-run state: the store is out of use, nothing is written.
        EXPECT_EQ(so->data.size(), 0u);
        so->data["ini"] = 1;
        EXPECT_FALSE(so->flush());
        so->backupEXE();
        // The damaged bytes stay as they are until the button is pressed, although a key was set
        // and both flush() and backupEXE() were called.
        EXPECT_EQ(*rt::Files::readAll(live), bytes);
        EXPECT_EQ(*rt::Files::readAll(backup), backupBytes);

        one->overlay.pressButton();
        // The first press restores and shows the result without a button, so the second finds
        // nothing to run. showCount() is therefore 2: the failure and the success.
        one->overlay.pressButton();
        EXPECT_EQ(one->overlay.message(), StoreMessages::RESTORE_SUCCEEDED);
        EXPECT_FALSE(one->overlay.hasButton());
        EXPECT_EQ(one->overlay.showCount(), 2);
        EXPECT_EQ(*rt::Files::readAll(backup), backupBytes);

        // The restored keys are read by a new store, as the message asks the player to restart.
        so = restart();
        EXPECT_FALSE(layer()->overlay.isShown());
        EXPECT_EQ(so->data.get("saved"), V("backup"));
        MySqlLite::resetForTest();
    }
}

TEST_F(StateStoreRecoveryTest, AMissingOrEmptyLiveFileBesideABackupIsRestoredSilently) {
    // However new an empty file is, it holds nothing the backup lacks.
    const struct {
        const char* what;
        bool remove;
        // Not used when remove is true, as there is no file left to date.
        int ageSeconds;
    } cases[] = {{"missing", true, 0}, {"empty, newer", false, 3600}, {"empty, older", false, -60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.remove)
            ASSERT_TRUE(rt::Files::remove(live));
        else
            damageLive("", c.ageSeconds);
        MySqlLite* so = restart();
        EXPECT_FALSE(layer()->overlay.isShown());
        EXPECT_EQ(layer()->openErrFlg, 0);
        EXPECT_EQ(so->data.get("saved"), V("backup"));
        EXPECT_FALSE(so->data.has("later"));
        // The game goes on saving into the restored file.
        so->data["after"] = 1;
        // An answer of true shows that the silent restore left the store in use, unlike the case
        // that waits for the button.
        EXPECT_TRUE(so->flush());
        EXPECT_EQ(row("after"), std::make_pair(std::string("1"), std::string("P")));
        MySqlLite::resetForTest();
    }
}

TEST_F(StateStoreRecoveryTest, ALiveDatabaseWithoutSaveRowsIsRestoredOnlyFromABackupWithRows) {
    const struct {
        const char* what;
        const char* liveSql;    // what is done to the live file
        const char* backupSql;  // and to the backup first (none: it keeps its two rows)
        bool restored;
    } cases[] = {
        {"rows deleted", "DELETE FROM etc_data_pelmora", nullptr, true},
        {"table dropped", "DROP TABLE etc_data_pelmora", nullptr, true},
        {"both without rows", "DELETE FROM etc_data_pelmora", "DELETE FROM etc_data_pelmora",
         false},
        {"backup without the table", "DROP TABLE etc_data_pelmora", "DROP TABLE etc_data_pelmora",
         false},
    };
    // Changes a file through a connection of its own, closed again before the store restarts. The
    // file stays a valid database, so only its missing rows can give it away.
    auto run = [](const std::string& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    // Read once before the loop, because each case ends with a flush and a backup that change both
    // files.
    const std::string liveBytes = *rt::Files::readAll(live);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(rt::Files::writeAll(live, liveBytes));
        ASSERT_TRUE(rt::Files::writeAll(backup, backupBytes));
        if (c.backupSql) run(backup, c.backupSql);
        // The SQL renews the file's time, so age() has to come after it.
        run(live, c.liveSql);
        age(live, 3600);  // newer than the backup: it holds nothing the backup lacks all the same
        MySqlLite* so = restart();
        EXPECT_FALSE(layer()->overlay.isShown());
        EXPECT_EQ(layer()->openErrFlg, 0);
        // Where the backup has no rows either, there is nothing to bring back and the store opens
        // empty, still without an overlay.
        EXPECT_EQ(so->data.has("saved"), c.restored);
        // The game saves on; what the next backup copy puts in place of the backup still
        // holds the backup's rows.
        so->data["ini"] = 1;
        EXPECT_TRUE(so->flush());
        so->backupEXE();
        EXPECT_EQ(row("saved", backup).has_value(), c.restored);
        // The new key in the backup proves that backupEXE() did copy, so the check of "saved"
        // looked at the new backup and not at the one from before.
        EXPECT_TRUE(row("ini", backup).has_value());
        MySqlLite::resetForTest();
    }
}

TEST_F(StateStoreRecoveryTest, AMissingLiveFileBesideABackupThatIsNoDatabaseStartsAnew) {
    // No live file means no save to report as damaged, and this backup cannot be restored, so the
    // store starts empty and usable. The next test differs only in having a damaged live file, and
    // that brings up the overlay.
    ASSERT_TRUE(rt::Files::writeAll(backup, kGarbage));
    ASSERT_TRUE(rt::Files::remove(live));
    MySqlLite* so = restart();
    EXPECT_FALSE(layer()->overlay.isShown());
    EXPECT_EQ(so->data.size(), 0u);
    so->data["ini"] = 1;
    EXPECT_TRUE(so->flush());
}

TEST_F(StateStoreRecoveryTest, ADamagedBackupIsNeitherRestoredNorLost) {
    ASSERT_TRUE(rt::Files::writeAll(backup, kGarbage));
    damageLive(kGarbage, -3600);  // older than the backup, but the backup is no database
    MySqlLite* so = restart();
    ASSERT_TRUE(layer()->overlay.isShown());
    EXPECT_EQ(so->data.size(), 0u);
    // Pressing tries the restore, which fails on this backup and must leave both files byte for
    // byte as they were.
    layer()->overlay.pressButton();
    EXPECT_EQ(layer()->overlay.message(), StoreMessages::RESTORE_FAILED);
    EXPECT_EQ(*rt::Files::readAll(backup), kGarbage);
    EXPECT_EQ(*rt::Files::readAll(live), kGarbage);
}

TEST_F(StateStoreRecoveryTest, WithoutABackupTheMessageOffersNoRestore) {
    ASSERT_TRUE(rt::Files::remove(backup));
    // The age does not matter here: there is no backup to compare it with.
    damageLive(kGarbage, 0);
    restart();
    ASSERT_TRUE(layer()->overlay.isShown());
    EXPECT_FALSE(layer()->overlay.hasButton());
    EXPECT_EQ(layer()->overlay.message(), StoreMessages::saveDataFailure(1, ""));
    // No first-run copy either: the damaged file never opened.
    EXPECT_FALSE(rt::Files::exists(backup));
}

using StateStoreFaultTest = StoreFixture;

TEST_F(StateStoreFaultTest, FreeSpaceBelowFiftyMillionBytesOpensNothing) {
    // The limit itself is enough: 50,000,000 bytes open the store, 49,999,999 do not.
    rt::Files::setFreeSpaceForTest(50000000);
    MySqlLite* so = open();
    EXPECT_FALSE(layer()->overlay.isShown());
    so->data["a"] = 1;
    EXPECT_TRUE(so->flush());

    // Set before the restart, because the space is checked while opening.
    rt::Files::setFreeSpaceForTest(49999999);
    so = restart();
    ASSERT_TRUE(layer()->overlay.isShown());
    EXPECT_EQ(
        layer()->overlay.message(),
        "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：49,999,999 byte");
    EXPECT_FALSE(layer()->connIns.isOpen());
    // Key "a" was saved above, so an empty store shows that the live file was not even read.
    EXPECT_EQ(so->data.size(), 0u);
    EXPECT_FALSE(so->flush());
}

TEST_F(StateStoreFaultTest, TheMasterFileMustExistExceptOnWindows) {
    // The profile has to be set before open(), which decides by it whether a missing master file
    // is an error.
    rt::DeviceProfile::setCurrent(rt::DeviceProfile::ios());
    MySqlLite* so = open();
    ASSERT_TRUE(layer()->overlay.isShown());
    EXPECT_EQ(layer()->overlay.message(), "マスターデータが存在しません");
    EXPECT_FALSE(layer()->connIns.isOpen());
    EXPECT_FALSE(so->flush());
    // The missing master stops the start before a live file is created.
    EXPECT_FALSE(rt::Files::exists(live));

    // On Windows the master connection may create the file.
    rt::DeviceProfile::setCurrent(rt::DeviceProfile::desktop());
    so = restart();
    EXPECT_FALSE(layer()->overlay.isShown());
    // The android step below relies on the file created here, and the ios step had to run while it
    // did not exist yet.
    EXPECT_TRUE(rt::Files::exists(install + "/pelmoraDB_Master.db"));

    // With the file shipped, a phone opens it read-only.
    rt::DeviceProfile::setCurrent(rt::DeviceProfile::android());
    so = restart();
    EXPECT_FALSE(layer()->overlay.isShown());
    so->data["a"] = 1;
    // Only the master is read-only on a phone; the save is still written.
    EXPECT_TRUE(so->flush());

    // A master file that is no database stops the store with its own message.
    ASSERT_TRUE(rt::Files::writeAll(install + "/pelmoraDB_Master.db", kGarbage));
    so = restart();
    ASSERT_TRUE(layer()->overlay.isShown());
    EXPECT_EQ(layer()->overlay.message(), StoreMessages::masterFailure(3));
    // The backup is a copy of the save and cannot replace a master file, so no button is offered.
    EXPECT_FALSE(layer()->overlay.hasButton());
}

TEST_F(StateStoreFaultTest, AFailedStatementInAFlushRollsBackAndAnswersFalse) {
    MySqlLite* so = open();
    so->data["kept"] = "old";
    ASSERT_TRUE(so->flush());
    so->backupEXE();
    // Another connection makes the insert of one key fail halfway through the next flush.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &other), SQLITE_OK);
    // A trigger is stored in the database file, so it also acts on the inserts of the store's own
    // open connection.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON etc_data_pelmora "
                           "WHEN NEW.key = 'zz' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    so->data["kept"] = "new";
    so->data["aa"] = 1;
    // Only this key is refused. "kept" and "aa" are valid writes that have to be undone together
    // with it.
    so->data["zz"] = 2;
    EXPECT_FALSE(so->flush());
    EXPECT_NE(sqlite3_get_autocommit(layer()->connIns.handle()), 0);  // no transaction left
    EXPECT_EQ(row("kept")->first, "old");
    EXPECT_FALSE(row("aa").has_value());
    // dataLast has to match the file: had it moved on to "new", it would claim a save that was
    // rolled back.
    EXPECT_EQ(so->dataLast.get("kept"), V("old"));
    EXPECT_FALSE(so->dataLast.has("aa"));
    ASSERT_TRUE(layer()->overlay.isShown());
    EXPECT_EQ(layer()->overlay.message().rfind("SQLエラー<br>-------------------<br><br>", 0), 0u);
    // The trigger's own text reaches the player's message, so the cause of the failure is not
    // lost.
    EXPECT_NE(layer()->overlay.message().find("refused"), std::string::npos);
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(layer()->backUpupdFlg, 0);
}
