#include <gtest/gtest.h>

#include <string>

#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/headless/Script.h"

using namespace rt;

TEST(RuntimeDriverScriptTest, ParsesEveryCommand) {
    const std::string text =
        "# a comment, then a blank line\n"
        "\n"
        "12 tap 320 560\n"
        "  3 press 1.5 -2\t\n"
        "3 move 10 20\n"
        "4 release 10 20\n"
        "5 drag 100 900 400 880 10\n"
        "6 deactivate\n"
        "7 activate\n"
        "8 advance-clock 3600.5\n"
        "9 screenshot out/frame 9.png\n"
        "9 dump tree.json\n"
        "40 quit\n";
    Script s;
    std::string error;
    ASSERT_TRUE(Script::parse(text, "s.txt", s, &error)) << error;
    ASSERT_EQ(s.commands.size(), 11u);
    // In frame order; one frame keeps the file's order.
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, ScriptCommand::Press);
    EXPECT_EQ(c[0].frame, 3);
    EXPECT_DOUBLE_EQ(c[0].x, 1.5);
    EXPECT_DOUBLE_EQ(c[0].y, -2);
    EXPECT_EQ(c[0].line, 4);
    EXPECT_EQ(c[1].kind, ScriptCommand::Move);
    EXPECT_EQ(c[2].kind, ScriptCommand::Release);
    EXPECT_EQ(c[3].kind, ScriptCommand::Drag);
    EXPECT_DOUBLE_EQ(c[3].x2, 400);
    EXPECT_DOUBLE_EQ(c[3].y2, 880);
    EXPECT_EQ(c[3].frames, 10);
    EXPECT_EQ(c[4].kind, ScriptCommand::Deactivate);
    EXPECT_EQ(c[5].kind, ScriptCommand::Activate);
    EXPECT_EQ(c[6].kind, ScriptCommand::AdvanceClock);
    EXPECT_DOUBLE_EQ(c[6].seconds, 3600.5);
    EXPECT_EQ(c[7].kind, ScriptCommand::Screenshot);
    EXPECT_EQ(c[7].file, "out/frame 9.png");
    EXPECT_EQ(c[8].kind, ScriptCommand::Dump);
    EXPECT_EQ(c[8].file, "tree.json");
    EXPECT_EQ(c[9].kind, ScriptCommand::Tap);
    EXPECT_EQ(c[9].frame, 12);
    EXPECT_EQ(c[10].kind, ScriptCommand::Quit);
    EXPECT_EQ(c[10].frame, 40);
}

TEST(RuntimeDriverScriptTest, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"tap 1 2", "'tap' is not a frame number"},
        {"0 quit", "'0' is not a frame number"},
        {"-3 quit", "'-3' is not a frame number"},
        {"2.5 quit", "'2.5' is not a frame number"},
        {"99999999999 quit", "is not a frame number"},
        {"4", "a command is missing"},
        {"4 jump 1 2", "unknown command 'jump'"},
        {"4 TAP 1 2", "unknown command 'TAP'"},
        {"4 tap 1", "tap takes 2 numbers, got 1"},
        {"4 tap 1 2 3", "tap takes 2 numbers, got 3"},
        {"4 tap x 2", "'x' is not a number"},
        {"4 tap 1 nan", "'nan' is not a number"},
        {"4 move 1 inf", "'inf' is not a number"},
        {"4 drag 0 0 10 10", "drag takes 5 numbers, got 4"},
        {"4 drag 0 0 10 10 0", "drag takes a whole number of frames"},
        {"4 drag 0 0 10 10 2.5", "drag takes a whole number of frames"},
        {"2147483000 drag 0 0 10 10 1000", "drag ends after the last frame there can be"},
        {"4 advance-clock", "advance-clock takes 1 number, got 0"},
        {"4 advance-clock -1", "advance-clock cannot go back"},
        {"4 quit now", "quit takes no arguments"},
        {"4 deactivate 1", "deactivate takes no arguments"},
        {"4 screenshot", "screenshot needs a file name"},
        {"4 dump   ", "dump needs a file name"},
    };
    for (const auto& c : cases) {
        Script s;
        s.commands.resize(1);  // a refused script leaves the output as it was
        std::string error;
        std::string text = std::string("1 quit\n# two\n") + c.line + "\n";
        EXPECT_FALSE(Script::parse(text, "my.script", s, &error)) << c.line;
        EXPECT_EQ(error.rfind("my.script:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
        EXPECT_EQ(s.commands.size(), 1u);
    }
}

TEST(RuntimeDriverScriptTest, MissingFileIsReported) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/pelmora.script", s, &error));
    EXPECT_NE(error.find("/nonexistent/pelmora.script"), std::string::npos);
}

TEST(RuntimeDriverOptionsTest, ParsesTheCommandLine) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(LaunchOptions::parse(
        {"--headless", "--frames", "40", "--storage", "/s", "--seed", "18446744073709551615",
         "--platform", "ios", "--clock", "1700000000000", "--assets", "/a", "--script", "s.txt"},
        o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 40);
    EXPECT_EQ(o.storage, "/s");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.platform, "ios");
    EXPECT_EQ(o.clockMs, 1700000000000.0);
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.script, "s.txt");

    ASSERT_TRUE(LaunchOptions::parse({}, o, &error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.platform, "desktop");
    EXPECT_FALSE(o.frames.has_value());

    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case bad[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames takes a whole number"},
        {{"--frames", "ten"}, "--frames takes a whole number"},
        {{"--seed", "1.5"}, "--seed takes a whole number"},
        {{"--platform", "windows"}, "--platform takes desktop, ios or android"},
        {{"--clock", "inf"}, "--clock takes milliseconds"},
        {{"--clock", "soon"}, "--clock takes milliseconds"},
        {{"--storage", ""}, "--storage needs a value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(LaunchOptions::parse(c.args, o, &error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // A huge value is cut in the message.
    EXPECT_FALSE(LaunchOptions::parse({"--frames", std::string(100000, '9')}, o, &error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("…"), std::string::npos);
}

TEST(RuntimeDriverOptionsTest, AClockOutsideTheYears1970To9999ParsesButIsRefused) {
    const struct {
        const char* clock;
        bool usable;
    } cases[] = {{"0", true},
                 {"1700000000000", true},
                 {"253402300799999", true},
                 {"-5", false},
                 {"-0.5", false},
                 {"253402300800000", false},
                 {"1e30", false},
                 {"1.7976931348623157e308", false}};
    for (const auto& c : cases) {
        LaunchOptions o;
        std::string error;
        ASSERT_TRUE(LaunchOptions::parse({"--clock", c.clock}, o, &error)) << c.clock << error;
        EXPECT_EQ(o.valueError().empty(), c.usable) << c.clock << ": " << o.valueError();
        if (!c.usable) {
            EXPECT_NE(o.valueError().find("lies outside"), std::string::npos);
        }
    }
}
