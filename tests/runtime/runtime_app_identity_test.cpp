// The runtime names no program: the name and the settings the program gives it name the save
// folder, the lock, the settings in the environment, the descriptor and the help.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/backend/LaunchOptions.h"
#include "runtime/platform/AppDescriptor.h"
#include "runtime/platform/AppIdentity.h"
#include "runtime/platform/FolderLock.h"
#include "runtime/platform/Paths.h"

TEST(RuntimeAppIdentityTest, TheProgramsNameNamesItsFoldersLockSettingsAndHelp) {
    // The identity is shared by the whole process, so the game's own is kept here and put back at
    // the end. The checks in between are EXPECTs, which let a failing test still reach that last
    // line.
    const rt::AppIdentity game = rt::AppIdentity::current();
    EXPECT_EQ(game.name, "pelmora") << "the test programs take the game's identity";
    rt::AppIdentity other;
    other.name = "demo";
    other.settingsHelp = "  DEMO_HOST            the host\n";
    rt::AppIdentity::set(other);

    // A given data folder wins; with an empty one the path falls back to .local/share under the
    // home folder.
    EXPECT_EQ(rt::Paths::dataDirFor("/data/me", "/home/me"), "/data/me/demo");
    EXPECT_EQ(rt::Paths::dataDirFor("", "/home/me"), "/home/me/.local/share/demo");
    EXPECT_EQ(rt::FolderLock::fileName(), ".demo.lock");
    // The prefix is the name in capitals: "demo" and "ASSETS" give DEMO_ASSETS.
    EXPECT_EQ(other.settingName("ASSETS"), "DEMO_ASSETS");
    ::setenv("DEMO_APP_VERSION", "9.9", 1);
    EXPECT_EQ(other.setting("APP_VERSION"), "9.9");
    ::unsetenv("DEMO_APP_VERSION");
    EXPECT_NE(rt::AppDescriptor::current().text().find("<id>demo</id>"), std::string::npos);
    const std::string help = rt::LaunchOptions::usage();
    // A find from the back limited to position 0 succeeds only if the text starts with these
    // words.
    EXPECT_EQ(help.rfind("usage: demo [--headless]", 0), 0u) << help;
    EXPECT_NE(help.find("$XDG_DATA_HOME/demo"), std::string::npos);
    EXPECT_NE(help.find("(default: $DEMO_ASSETS, else"), std::string::npos);
    // The program's own settings help must follow straight after the runtime's line, in the same
    // columns.
    EXPECT_NE(
        help.find("  DEMO_ASSETS          the asset folder\n  DEMO_HOST            the host\n"),
        std::string::npos)
        << help;
    EXPECT_EQ(help.find("pelmora"), std::string::npos) << "nothing of the game's own is left";
    EXPECT_EQ(help.find("PELMORA"), std::string::npos);
    EXPECT_EQ(rt::LaunchOptions::versionLine().rfind("demo ", 0), 0u);

    rt::AppIdentity::set(game);
}
