// The game as installed: `cmake --install` into a prefix that is then made read-only, started
// from there in its window and played headless, saving only into its data folder.
#include <pwd.h>

#include <csignal>
#include "support/DesktopFixture.h"

class DesktopInstallTest : public DesktopFixture {};

namespace {

// The build's install script, writing its list of installed files outside the build folder.
bool installInto(const std::string& prefix, const std::string& scratch, std::string* why) {
    const std::string build = PELMORA_BUILD_DIR;
    std::string script = readFile(build + "/cmake_install.cmake");
    const std::string manifest = "file(WRITE \"" + build + "/${CMAKE_INSTALL_MANIFEST}\"";
    const auto at = script.find(manifest);
    if (at == std::string::npos) {
        *why = "the install script writes no manifest where it is expected";
        return false;
    }
    script.replace(at, manifest.size(), "file(WRITE \"" + scratch + "/${CMAKE_INSTALL_MANIFEST}\"");
    writeFile(scratch + "/install.cmake", script);
    ProgramProcess install({"-DCMAKE_INSTALL_PREFIX=" + prefix, "-P", scratch + "/install.cmake"},
                           PELMORA_CMAKE);
    if (install.run() != 0) {
        *why = install.out() + install.err();
        return false;
    }
    return true;
}

// A PNG's width and height from its header.
std::pair<int, int> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t i) {
        return (std::uint8_t(bytes[i]) << 24) | (std::uint8_t(bytes[i + 1]) << 16) |
               (std::uint8_t(bytes[i + 2]) << 8) | std::uint8_t(bytes[i + 3]);
    };
    return {int(word(16)), int(word(20))};
}

}  // namespace

TEST_F(DesktopInstallTest, AnInstallIntoAReadOnlyPrefixStartsPlaysAndSavesInItsDataFolder) {
    ASSERT_TRUE(haveDisplay()) << "window tests run under the test script's virtual display";
    const std::string prefix = folder + "/prefix";
    std::string why;
    ASSERT_TRUE(installInto(prefix, folder, &why)) << why;

    // What was installed: the program, its assets with the empty master database, the menu
    // entry (valid), the manual page and the icon at the usual sizes.
    const std::string program = prefix + "/bin/pelmora";
    EXPECT_TRUE(fs::exists(prefix + "/share/pelmora/library/main.json"));
    EXPECT_TRUE(fs::exists(prefix + "/share/pelmora/pelmoraDB_Master.db"));
    EXPECT_FALSE(fs::exists(prefix + "/share/pelmora/.stamp"));
    ProgramProcess validate({prefix + "/share/applications/pelmora.desktop"},
                            "/usr/bin/desktop-file-validate");
    EXPECT_EQ(validate.run(), 0) << validate.out() << validate.err();
    EXPECT_EQ(validate.out() + validate.err(), "");
    // The program without its debug information; the manual page beside the menu entry, which
    // the formatter reads without a warning.
    EXPECT_EQ(readFile(program).find(".debug_info"), std::string::npos) << program;
    EXPECT_NE(readFile(ProgramProcess::pelmora()).find(".debug_info"), std::string::npos);
    const std::string page = prefix + "/share/man/man6/pelmora.6";
    EXPECT_NE(readFile(page).find(".TH PELMORA 6 \"\" \"pelmora " PELMORA_VERSION "\""),
              std::string::npos)
        << page;
    ProgramProcess format({"-man", "-ww", "-z", page}, "/usr/bin/groff");
    EXPECT_EQ(format.run(), 0) << format.err();
    EXPECT_EQ(format.out() + format.err(), "");
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string icon = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/pelmora.png";
        EXPECT_EQ(pngSize(readFile(icon)), std::make_pair(size, size)) << icon;
    }

    // Read-only from here on (for root too: its runs below leave the prefix as it is).
    for (auto& e : fs::recursive_directory_iterator(prefix))
        fs::permissions(e.path(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    fs::permissions(prefix,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto installed = snapshot(prefix);

    // Started from the menu: the window, its assets found from where the program lies, the
    // save in the XDG data folder (made private), closed by the desktop.
    const std::string xdg = folder + "/home/.data", data = xdg + "/pelmora";
    ProgramProcess window({}, program);
    window.env("PELMORA_ASSETS", std::nullopt).env("XDG_DATA_HOME", xdg);
    window.env("HOME", folder + "/home");
    ASSERT_TRUE(window.start());
    ASSERT_TRUE(waitFor([&] { return window.err().find("initAfterOptIn") != std::string::npos; }))
        << window.err();
    window.signal(SIGTERM);
    EXPECT_EQ(window.wait(), 0) << window.err();
    EXPECT_EQ(window.err().find("<ERROR>"), std::string::npos) << window.err();
    EXPECT_TRUE(savedValue(data + "/pelmoraDB.db", "System.LastLaunch").has_value());
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(xdg).permissions(), fs::perms::owner_all);

    // Played on the same save, by a user who cannot write the prefix at all where the tests
    // run as root.
    ProgramProcess play({"--headless", "--storage", data, "--script", playScript(2)}, program);
    play.env("PELMORA_ASSETS", std::nullopt);
    if (::geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        for (auto& e : fs::recursive_directory_iterator(folder + "/home"))
            ASSERT_EQ(::chown(e.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chown((folder + "/home").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        play.asUser(nobody->pw_uid, nobody->pw_gid);
    }
    EXPECT_EQ(play.run(), 0) << play.err();
    EXPECT_EQ(play.err().find("<ERROR>"), std::string::npos) << play.err();
    EXPECT_EQ(savedPieces(data + "/pelmoraDB.db"), 2);
    EXPECT_EQ(snapshot(prefix), installed);
}
