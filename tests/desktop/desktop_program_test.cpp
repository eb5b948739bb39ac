// The program's own options and its start without a display, run as a user would run it.
#include "support/DesktopFixture.h"

class DesktopProgramTest : public DesktopFixture {};

namespace {

struct OptionCase {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> said;  // texts the output (or, for a refusal, the error) holds
};

}  // namespace

TEST_F(DesktopProgramTest, VersionHelpAndRefusedOptions) {
    const std::vector<OptionCase> cases = {
        {{"--version"}, 0, {"pelmora " PELMORA_VERSION "\n"}},
        {{"--help"},
         0,
         {"--headless", "--storage DIR", "--version", "temporary folder", "PELMORA_ASSETS",
          "PELMORA_API_HOST", "PELMORA_PUSH_HOST", "PELMORA_PUSH_TOKEN_HOST",
          "PELMORA_ATTRIBUTION_API_KEY", "PELMORA_WEB_HOST", "PELMORA_APP_VERSION",
          "PELMORA_SEND_EVENTS", "PELMORA_PLAIN_RENDER", "--window-size WxH", "XDG_DATA_HOME",
          "TMPDIR", "SDL_VIDEODRIVER"}},
        {{"--speed", "2"}, 2, {"unknown option --speed", "usage: pelmora"}},
        {{"--headless", "--frames"}, 2, {"--frames needs a value"}},
        {{"--headless", "--window-size", "480"},
         2,
         {"--window-size takes WIDTHxHEIGHT", "not 480"}},
        {{"--headless", "--window-size", "0x840"}, 2, {"--window-size takes WIDTHxHEIGHT"}},
        {{"--headless", "--window-size", "480x840x2"}, 2, {"--window-size takes WIDTHxHEIGHT"}},
        {{"--headless", "--window-size", "99999x840"}, 2, {"1 to 8192 each", "not 99999x840"}},
        {{"--headless", "--window-size", "-480x840"}, 2, {"--window-size takes WIDTHxHEIGHT"}},
    };
    for (const auto& c : cases) {
        ProgramProcess run(c.args);
        EXPECT_EQ(run.run(), c.exitCode) << c.args[0];
        const std::string text = c.exitCode == 0 ? run.out() : run.err();
        for (const auto& s : c.said) EXPECT_NE(text.find(s), std::string::npos) << s;
        if (c.args[0] == "--version") {
            EXPECT_EQ(run.out(), c.said[0]);
        }
    }
}

TEST_F(DesktopProgramTest, TheVersionSettingIsTheVersionPrinted) {
    struct Case {
        std::optional<std::string> setting;
        std::string printed;
        bool refused;
    };
    const std::string longest(32, '7');
    const std::vector<Case> cases = {
        {std::nullopt, PELMORA_VERSION, false},
        {"", PELMORA_VERSION, false},
        {"9.9.9", "9.9.9", false},
        {longest, longest, false},
        {longest + "7", PELMORA_VERSION, true},
        {"1.0 beta", PELMORA_VERSION, true},
        {"1.0</versionNumber>", PELMORA_VERSION, true},
        {"1.0\n2", PELMORA_VERSION, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(unset)"));
        ProgramProcess run({"--version"});
        run.env("PELMORA_APP_VERSION", c.setting);
        EXPECT_EQ(run.run(), 0);
        EXPECT_EQ(run.out(), "pelmora " + c.printed + "\n");
        EXPECT_EQ(run.err().find("PELMORA_APP_VERSION is not a version") != std::string::npos,
                  c.refused)
            << run.err();
    }
}

TEST_F(DesktopProgramTest, WithoutADisplayTheWindowSaysHowToRunHeadlessAndFails) {
    ProgramProcess run({"--storage", folder + "/storage"});
    run.env("DISPLAY", std::nullopt).env("WAYLAND_DISPLAY", std::nullopt);
    run.env("SDL_VIDEODRIVER", std::nullopt);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(run.run(5000), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
    const auto lines = run.errLines();
    ASSERT_EQ(lines.size(), 1u) << run.err();
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("pelmora --headless"), std::string::npos) << lines[0];
    // Nothing of the game started: no save was made.
    EXPECT_FALSE(fs::exists(folder + "/storage/pelmoraDB.db"));
}
