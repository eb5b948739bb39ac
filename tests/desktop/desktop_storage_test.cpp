// Where the game keeps its save, and how it keeps it safe: scripts never touch the player's
// save, data folders are private, and one running game at a time uses a save folder.
#include <csignal>

#include "runtime/platform/FolderLock.h"
#include "runtime/platform/Paths.h"
#include "support/DesktopFixture.h"
#include "support/PastTutorials.h"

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
    ASSERT_TRUE(haveDisplay()) << "window tests run under the test script's virtual display";
    const std::string save = folder + "/save";
    ASSERT_TRUE(seedPastTutorials(save));
    ProgramProcess seed({"--headless", "--storage", save, "--script", playScript(3)});
    ASSERT_EQ(seed.run(), 0) << seed.err();
    ASSERT_EQ(savedPieces(save + "/pelmoraDB.db"), 3);

    // The first copy: the game in its window.
    ProgramProcess window({"--storage", save});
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

    for (const std::vector<std::string>& second :
         {std::vector<std::string>{"--storage", save},
          std::vector<std::string>{"--headless", "--storage", save, "--script", playScript(1)}}) {
        ProgramProcess again(second);
        EXPECT_EQ(again.run(), 1) << second[0];
        const auto lines = again.errLines();
        ASSERT_EQ(lines.size(), 1u) << again.err();
        EXPECT_NE(lines[0].find("another Pelmora is running on the save folder " + save),
                  std::string::npos)
            << lines[0];
        EXPECT_EQ(snapshot(save), during) << second[0];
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
