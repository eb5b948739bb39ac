// Where the game keeps its save, and how it keeps it safe: scripts never touch the player's
// save, data folders are private, and one running game at a time uses a save folder.
#include <algorithm>
#include <csignal>

#include "runtime/platform/FolderLock.h"
#include "runtime/platform/Paths.h"
#include "support/DesktopFixture.h"
#include "support/PastTutorials.h"
#include "support/XDisplay.h"

class DesktopStorageTest : public DesktopFixture {};

TEST_F(DesktopStorageTest, TheDataFolderFollowsTheXdgRules) {
    struct Case {
        std::string xdg, home, expected;
    };
    const std::vector<Case> cases = {
        {"/data/me", "/home/me", "/data/me/pelmora"},
        {"", "/home/me", "/home/me/.local/share/pelmora"},
        {"data", "/home/me", "/home/me/.local/share/pelmora"},  // relative: ignored
        {"./data", "/home/me", "/home/me/.local/share/pelmora"},
        {"/data/me", "", "/data/me/pelmora"},
        {"", "home", ""},  // no usable home
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::Paths::dataDirFor(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;
}

TEST_F(DesktopStorageTest, DataFoldersAreMadePrivate) {
    const mode_t old = ::umask(022);
    const std::string dir = folder + "/share/deep/pelmora";
    EXPECT_TRUE(rt::Paths::makePrivateDirs(dir));
    ::umask(old);
    for (const std::string& made : {folder + "/share", folder + "/share/deep", dir})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    EXPECT_TRUE(rt::Paths::makePrivateDirs(dir));  // already there
    writeFile(folder + "/file", "x");
    EXPECT_FALSE(rt::Paths::makePrivateDirs(folder + "/file/below"));
}

TEST_F(DesktopStorageTest, AHeadlessRunWithoutStorageLeavesThePlayersSaveAlone) {
    // The player's save, in the XDG data folder, from an earlier game.
    const std::string xdg = folder + "/xdg", save = xdg + "/pelmora";
    ProgramProcess first({"--headless", "--storage", save, "--script", playScript(2)});
    ASSERT_EQ(first.run(), 0) << first.err();
    ASSERT_EQ(savedPieces(save + "/pelmoraDB.db"), 2);
    const auto before = snapshot(xdg);

    // The README's kind of example: a script with a screenshot, no --storage.
    fs::create_directories(folder + "/tmp");
    writeFile(folder + "/shot.script",
              "70 tap 320 820\n72 tap 320 820\n160 tap 320 924\n200 screenshot " + folder +
                  "/shot.png\n");
    ProgramProcess run({"--headless", "--script", folder + "/shot.script"});
    run.env("XDG_DATA_HOME", xdg).env("HOME", folder).env("TMPDIR", folder + "/tmp");
    ASSERT_EQ(run.run(), 0) << run.err();
    EXPECT_TRUE(fs::exists(folder + "/shot.png"));
    EXPECT_EQ(snapshot(xdg), before);
    EXPECT_FALSE(fs::exists(folder + "/.local"));
    // Its temporary folder is gone too.
    EXPECT_TRUE(fs::is_empty(folder + "/tmp"));
}

TEST_F(DesktopStorageTest, ASecondCopyOnTheSameSaveFolderStopsAndTheFirstKeepsItsSave) {
    const std::string save = folder + "/save";
    ASSERT_TRUE(seedPlayedSave(save));

    // The first copy: the game in its window, on a display of the test's own.
    XDisplay x;
    ASSERT_TRUE(x.open());
    ProgramProcess window({"--storage", save});
    window.env("DISPLAY", x.name());
    ASSERT_TRUE(window.start());
    ASSERT_TRUE(waitFor([&] {
        rt::FolderLock probe;
        return probe.acquire(save) == rt::FolderLock::Result::HeldElsewhere;
    })) << window.err();
    // Let it boot into its title, where the store is open.
    ASSERT_TRUE(waitFor([&] { return window.err().find("initAfterOptIn") != std::string::npos; }))
        << window.err();
    // Held still (its lock with it) while the second copies try, so whatever changes in the
    // folder meanwhile is theirs.
    window.signal(SIGSTOP);
    const auto during = snapshot(save);

    // Headless, it says so on standard error; in a window (started from the menu, where no one
    // reads standard error) it says the same in a dialog too, and ends when that is closed.
    const std::string said = "another Pelmora is running on the save folder " + save +
                             "; close it first, or give this one another --storage";
    const auto firstWindows = x.windowsTitled("Pelmora");
    for (const bool headless : {true, false}) {
        ProgramProcess again(headless ? std::vector<std::string>{"--headless", "--storage", save,
                                                                 "--script", playScript(1)}
                                      : std::vector<std::string>{"--storage", save});
        again.env("DISPLAY", x.name());
        ASSERT_TRUE(again.start());
        if (!headless) {
            Window dialog = 0;
            ASSERT_TRUE(waitFor([&] {
                for (Window w : x.windowsTitled("Pelmora"))
                    if (std::find(firstWindows.begin(), firstWindows.end(), w) ==
                        firstWindows.end())
                        dialog = w;
                return dialog != 0;
            })) << again.err();
            EXPECT_FALSE(again.ended()) << "the dialog waits to be closed";
            // Its one button, in the middle of its lower half, closes it.
            const XDisplay::Geometry g = x.geometry(dialog);
            for (int y = g.height - 4; y > g.height / 2 && !again.ended(); y -= 6) {
                x.click(dialog, g.width / 2, y);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        EXPECT_EQ(again.wait(), 1) << again.err();
        const std::vector<std::string> lines = again.errLines();
        std::vector<std::string> expected{"[pelmora] <ERROR> " + said};
        if (!headless) expected.push_back("[MessageDialog] Pelmora: " + said);
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(snapshot(save), during) << (headless ? "headless" : "window");
    }

    // The first one goes on, and closes as a window does (the desktop's quit), saving.
    window.signal(SIGCONT);
    window.signal(SIGTERM);
    EXPECT_EQ(window.wait(), 0) << window.err();
    EXPECT_EQ(savedPieces(save + "/pelmoraDB.db"), 3);
    EXPECT_EQ(savedValue(save + "/pelmoraDB.db", "tenpuraStock"), "22");
    // And the folder is free again.
    rt::FolderLock after;
    EXPECT_EQ(after.acquire(save), rt::FolderLock::Result::Locked);
}

TEST_F(DesktopStorageTest, TheSaveFolderIsTheUsersOnlyAtEveryStartAndItsFilesToo) {
    ASSERT_TRUE(haveDisplay()) << "window tests run under the test script's virtual display";
    const mode_t old = ::umask(022);
    // A save left open to all by an older version or a copy: folder 0755, files 0644.
    auto openToAll = [](const std::string& dir) {
        fs::permissions(dir, fs::perms(0755));
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) fs::permissions(e.path(), fs::perms(0644));
    };
    auto mode = [](const std::string& path) { return fs::status(path).permissions(); };
    const fs::perms file = fs::perms::owner_read | fs::perms::owner_write;
    const std::vector<std::string> storeFiles = {"pelmoraDB.db", "pelmoraDB_BACKUP.db",
                                                 ".pelmora.lock"};

    // The game's own folder (the window's, in the XDG data folder): private again, and every
    // file in it, the game's store and any other.
    const std::string xdg = folder + "/xdg", save = xdg + "/pelmora";
    ProgramProcess seed({"--headless", "--storage", save, "--script", playScript(1)});
    ASSERT_EQ(seed.run(), 0) << seed.err();
    writeFile(save + "/album1.png", "x");
    openToAll(save);
    ProgramProcess window({});
    window.env("XDG_DATA_HOME", xdg).env("HOME", folder);
    ASSERT_TRUE(window.start());
    ASSERT_TRUE(waitFor([&] { return window.err().find("initAfterOptIn") != std::string::npos; }))
        << window.err();
    window.signal(SIGTERM);
    EXPECT_EQ(window.wait(), 0) << window.err();
    EXPECT_EQ(mode(save), fs::perms::owner_all);
    for (auto& e : fs::directory_iterator(save))
        EXPECT_EQ(mode(e.path().string()), file) << e.path();
    for (const auto& name : storeFiles) EXPECT_TRUE(fs::exists(save + "/" + name)) << name;

    // A folder named with --storage may be one the user shares: it keeps its mode, the
    // game's files in it are private; a new one is made private.
    const std::string shared = folder + "/shared", fresh = folder + "/fresh";
    ProgramProcess first({"--headless", "--storage", shared, "--script", playScript(1)});
    ASSERT_EQ(first.run(), 0) << first.err();
    writeFile(shared + "/notes.txt", "the user's");
    openToAll(shared);
    for (const std::string& dir : {shared, fresh}) {
        ProgramProcess run({"--headless", "--storage", dir, "--script", playScript(1)});
        EXPECT_EQ(run.run(), 0) << run.err();
        for (const auto& name : storeFiles) EXPECT_EQ(mode(dir + "/" + name), file) << dir << name;
    }
    EXPECT_EQ(mode(shared), fs::perms(0755));
    EXPECT_EQ(mode(shared + "/notes.txt"), fs::perms(0644));
    EXPECT_EQ(mode(fresh), fs::perms::owner_all);
    ::umask(old);
}
