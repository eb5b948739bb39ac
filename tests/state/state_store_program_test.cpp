// The save store through the real `pelmora`: headless runs on one storage folder, checked by
// their dumps, the database files (read with sqlite3) and the log.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "support/ProgramFixture.h"

using StateStoreProgramTest = ProgramFixture;

namespace {

// The immutable flag of a file or folder: what stops writes by a user whom permissions do not.
bool setImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

// Makes a file or folder refuse writes (by its mode, and where this user may write anyway, by
// the immutable flag); true when it now does.
bool makeReadOnly(const std::string& path) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (access(path.c_str(), W_OK) == 0) setImmutable(path, true);
    return access(path.c_str(), W_OK) != 0;
}

void makeWritable(const std::string& path) {
    setImmutable(path, false);
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

}  // namespace

TEST_F(StateStoreProgramTest, ADamagedSaveShowsTheOverlayAndItsButtonRestoresTheBackup) {
    // Some play, then a start that backs it up.
    pastTutorials();
    auto s = launches(3);
    s.push_back("400 quit");
    ASSERT_EQ(play(s).exitCode, 0);
    ASSERT_EQ(play({"100 quit"}).exitCode, 0);
    ASSERT_EQ(rowsOf(backup())["tenpuraStock"], "22");

    // The live file is damaged after the backup was made.
    const std::string garbage(8192, '\x5a');
    { std::ofstream(live(), std::ios::binary | std::ios::trunc) << garbage; }
    std::filesystem::last_write_time(
        live(), std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    const std::string d1 = folder + "/overlay.json";
    ProgramRun shown =
        play({"60 dump " + d1, "60 screenshot " + folder + "/overlay.png", "61 quit"});
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_EQ(shown.linesStartingWith("[OneSQL] <ERROR> disp_err_pop() @ エラーコード：1").size(),
              1u);
    nlohmann::json d = dump(d1);
    const auto* sheet = object(d, "sqlErrorOverlay");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE((*sheet)["shown"].get<bool>());
    // The overlay is the root's last child: drawn over the title scene and the curtain.
    const std::string sheetPath = (*sheet)["path"];
    const std::string rootPath = sheetPath.substr(0, sheetPath.rfind('/') + 1);
    std::string lastTop;
    for (const auto& o : d["objects"]) {
        const std::string p = o["path"];
        if (p.rfind(rootPath, 0) == 0 && p.find('/', rootPath.size()) == std::string::npos)
            lastTop = p;
    }
    EXPECT_EQ(lastTop, sheetPath);
    const auto* message = object(d, "sqlErrorOverlay/#1");
    ASSERT_TRUE(message);
    EXPECT_NE(message->value("text", "").find("セーブデータの読み込みに失敗しました。"),
              std::string::npos);
    const auto* label = object(d, "sqlErrorOverlay/errBtn/#1");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "バックアップデータを使う");
    EXPECT_TRUE((*label)["shown"].get<bool>());
    std::ifstream damaged(live(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(damaged), {}), garbage);

    // The player taps the button where it is drawn.
    const auto& b = (*object(d, "sqlErrorOverlay/errBtn"))["bounds"];
    const int x = static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2);
    const int y = static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2);
    const std::string d2 = folder + "/restored.json";
    ProgramRun restored =
        play({"60 tap " + std::to_string(x) + " " + std::to_string(y), "62 dump " + d2, "63 quit"});
    EXPECT_EQ(restored.exitCode, 1);
    EXPECT_TRUE(
        restored.logged("[OneSQL] disp_err_pop() @ バックアップデータからの復旧に成功しました。 "
                        "アプリを再起動してください。"));
    nlohmann::json after = dump(d2);
    EXPECT_EQ((*object(after, "sqlErrorOverlay/#1"))["text"],
              "バックアップデータからの復旧に成功しました。\rアプリを再起動してください。");
    EXPECT_FALSE((*object(after, "sqlErrorOverlay/errBtn"))["visible"].get<bool>());

    // The next start opens the restored save and goes on saving it.
    const std::string d3 = folder + "/next.json";
    ProgramRun next = play({"60 dump " + d3, "61 quit"});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(object(dump(d3), "sqlErrorOverlay"), nullptr);
    EXPECT_TRUE(next.linesStartingWith("[OneSQL]").empty());
    EXPECT_EQ(rowsOf(live())["tenpuraStock"], "22");
}

TEST_F(StateStoreProgramTest, EachStartBacksUpWhatTheStartBeforeSaved) {
    // Three starts, each firing from the dish and saving as it quits: 25 - 3, - 2, - 1.
    const struct {
        int taps;
        const char* liveStock;
        const char* backupStock;  // what the backup holds after this start
    } starts[] = {{3, "22", "25"}, {2, "20", "22"}, {1, "19", "20"}};
    pastTutorials();
    for (const auto& start : starts) {
        SCOPED_TRACE(start.taps);
        auto s = launches(start.taps);
        s.push_back("400 quit");
        ASSERT_EQ(play(s).exitCode, 0);
        EXPECT_EQ(rowsOf(live())["tenpuraStock"], start.liveStock);
        EXPECT_EQ(rowsOf(backup())["tenpuraStock"], start.backupStock);
    }
}

TEST_F(StateStoreProgramTest, ALiveFileWithoutSaveRowsIsRestoredFromTheBackupSilently) {
    // A live file that is still a database but holds no save beside a backup of a played game:
    // the game would start anew and copy the first-run state over the backup.
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {{"rows deleted", "DELETE FROM etc_data_pelmora"},
                 {"table dropped", "DROP TABLE etc_data_pelmora"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.what[0] == 'r' ? "rows" : "table";
        pastTutorials(name);
        auto s = launches(3);
        s.push_back("400 quit");
        ASSERT_EQ(play(s, name).exitCode, 0);
        ASSERT_EQ(play({"100 quit"}, name).exitCode, 0);  // the backup catches up
        ASSERT_EQ(rowsOf(backup(name))["tenpuraStock"], "22");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(live(name).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(rowsOf(live(name)).empty());

        // The next start plays on from the backup's game: one more launch from its stock.
        const std::string d = folder + "/" + name + ".json";
        auto again = launches(1);
        again.insert(again.end(), {"300 dump " + d, "400 quit"});
        ProgramRun run = play(again, name);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(
            run.logged("[OneSQL] <WARNING> _open() @ "
                       "セーブデータを開けないため、バックアップから復元します。"));
        EXPECT_TRUE(run.linesStartingWith("[OneSQL] <ERROR>").empty());
        EXPECT_EQ(object(dump(d), "sqlErrorOverlay"), nullptr);
        EXPECT_EQ(rowsOf(live(name))["tenpuraStock"], "21");
        EXPECT_EQ(rowsOf(backup(name))["tenpuraStock"], "22");
        EXPECT_EQ(rowsOf(backup(name))["tutorialFlg"], rowsOf(live(name))["tutorialFlg"]);
    }
}

TEST_F(StateStoreProgramTest, ASavedRankOutsideItsTableLoadsAtItsEnd) {
    const std::pair<std::string, std::string> cases[] = {{"-5", "1"}, {"150", "99"}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        const std::string name = "rank" + stored;
        pastTutorials(name);
        seed(live(name), "rank", stored);
        const std::string d = folder + "/" + name + ".json";
        auto s = launches(0);
        s.insert(s.end(), {"150 dump " + d, "160 quit"});
        ASSERT_EQ(play(s, name).exitCode, 0);
        const nlohmann::json shown = dump(d);
        const auto* rank = object(shown, "rankText");
        ASSERT_TRUE(rank);
        EXPECT_EQ((*rank)["text"], loaded);
        EXPECT_EQ(rowsOf(live(name))["rank"], loaded);
    }
}

TEST_F(StateStoreProgramTest, AKillWhileSuspendedLosesNothing) {
    // The same play twice: suspended at frame 300, one run is killed while suspended, the
    // other quits normally. Both must leave the same save.
    pastTutorials("killed");
    pastTutorials("quit");
    auto s = launches(3);
    s.push_back("300 deactivate");
    ProgramRun killed =
        play(s, "killed", {"--frames", "2000000000"}, "[Main] deactivateCallback() @ アプリ中断。");
    ASSERT_TRUE(killed.killed);
    s.push_back("320 quit");
    ASSERT_EQ(play(s, "quit").exitCode, 0);

    const Rows saved = rowsOf(live("killed"));
    EXPECT_EQ(saved.at("tenpuraStock"), "22");
    EXPECT_EQ(saved, rowsOf(live("quit")));
}

TEST_F(StateStoreProgramTest, ASaveThatCannotBeWrittenShowsTheOverlayBeforeAnyPlay) {
    // SQLite opens a live file it may not write read-only without a word, and a folder that
    // takes no journal fails only the first save: either would let a whole session play and
    // then lose it.
    const struct {
        const char* what;
        bool folder;  // the storage folder refuses writes, else the live file
    } cases[] = {{"a read-only live file", false}, {"a read-only storage folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.folder ? "folder" : "file";
        pastTutorials(name);
        auto s = launches(3);
        s.push_back("400 quit");
        ASSERT_EQ(play(s, name).exitCode, 0);
        ASSERT_EQ(play({"100 quit"}, name).exitCode, 0);  // the backup catches up
        // An older backup: the silent restore, which would replace the live file where only
        // the file is read-only, does not apply, so both cases meet the overlay.
        std::filesystem::last_write_time(
            backup(name), std::filesystem::last_write_time(live(name)) - std::chrono::hours(1));
        std::ifstream in(live(name), std::ios::binary);
        const std::string before{std::istreambuf_iterator<char>(in), {}};
        const std::string target = c.folder ? storage(name) : live(name);
        if (!makeReadOnly(target)) {
            makeWritable(target);
            GTEST_SKIP() << "this machine cannot make " << c.what;
        }

        const std::string d = folder + "/" + name + ".json";
        auto tries = launches(3);
        tries.insert(tries.end(), {"60 dump " + d, "400 quit"});
        ProgramRun run = play(tries, name);
        makeWritable(target);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(
            run.logged("[OneSQL] <WARNING> _open() @ セーブデータに書き込めません: " + live(name)));
        EXPECT_EQ(run.linesStartingWith("[OneSQL] <ERROR> disp_err_pop() @ エラーコード：2").size(),
                  1u);
        const nlohmann::json shown = dump(d);
        const auto* message = object(shown, "sqlErrorOverlay/#1");
        ASSERT_TRUE(message);
        EXPECT_NE(message->value("text", "").find("セーブデータの読み込みに失敗しました。"),
                  std::string::npos);
        const auto* label = object(shown, "sqlErrorOverlay/errBtn/#1");
        ASSERT_TRUE(label);
        EXPECT_EQ((*label)["text"], "バックアップデータを使う");
        std::ifstream after(live(name), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);

        // Writable again, the save is the one before, and the game goes on with it.
        ProgramRun next = play({"60 quit"}, name);
        EXPECT_EQ(next.exitCode, 0);
        EXPECT_EQ(rowsOf(live(name))["tenpuraStock"], "22");
    }
}
