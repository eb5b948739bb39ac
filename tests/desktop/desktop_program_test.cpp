// The program's own options and its start without a display, run as a user would run it.
#include <regex>
#include <set>

#include "support/DesktopFixture.h"

// Starts the program as a child process with chosen arguments and environment, then judges it by
// its exit code, its two output streams and the files it leaves. Most tests walk a table of cases:
// a row holds the input and the expected result, and one loop runs it. Exit code 2 stands for a
// refused option and 1 for a run that fails, at its start or while a script plays. The help test
// starts the program once and compares the printed text with the documentation and the sources.
// Scripts, saves and copied assets lie below the fixture's folder.
class DesktopProgramTest : public DesktopFixture {};

namespace {

struct OptionCase {
    // Must hold at least one argument, since the test reads args[0] for its messages and to spot
    // the version options.
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> said;  // texts the output (or, for a refusal, the error) holds
};

}  // namespace

TEST_F(DesktopProgramTest, VersionHelpAndRefusedOptions) {
    const std::vector<OptionCase> cases = {
        {{"--version"}, 0, {"pelmora " PELMORA_VERSION "\n"}},
        {{"-V"}, 0, {"pelmora " PELMORA_VERSION "\n"}},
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
        // A refusal is looked for on standard error alone, so one printed to standard output would
        // fail here.
        const std::string text = c.exitCode == 0 ? run.out() : run.err();
        for (const auto& s : c.said) EXPECT_NE(text.find(s), std::string::npos) << s;
        // For the version options a substring is not enough: standard output must be that one
        // line, so that a script can read it whole.
        if (c.args[0] == "--version" || c.args[0] == "-V") {
            EXPECT_EQ(run.out(), c.said[0]);
        }
    }
}

// A setting that is refused does not fail the run: the built-in version is printed, the exit code
// stays 0 and standard error carries the complaint. Unset and empty both mean the built-in
// version, without a complaint.
TEST_F(DesktopProgramTest, TheVersionSettingIsTheVersionPrinted) {
    struct Case {
        std::optional<std::string> setting;
        std::string printed;
        bool refused;
    };
    // 32 characters is the greatest length accepted; the row that adds one more 7 makes 33 and is
    // refused.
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
        // Compared with the flag rather than just searched for, so an accepted setting that brings
        // the complaint fails too.
        EXPECT_EQ(run.err().find("PELMORA_APP_VERSION is not a version") != std::string::npos,
                  c.refused)
            << run.err();
    }
}

TEST_F(DesktopProgramTest, WithoutADisplayTheWindowSaysHowToRunHeadlessAndFails) {
    ProgramProcess run({"--storage", folder + "/storage"});
    run.env("DISPLAY", std::nullopt).env("WAYLAND_DISPLAY", std::nullopt);
    // SDL would follow this variable to a driver that may need no display, and the start would
    // then not fail as expected.
    run.env("SDL_VIDEODRIVER", std::nullopt);
    // A steady clock, so a change of the system time during the run cannot alter the measured
    // span.
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(run.run(5000), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
    const auto lines = run.errLines();
    // An assertion that ends the test, because lines[0] below needs a line to exist.
    ASSERT_EQ(lines.size(), 1u) << run.err();
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("pelmora --headless"), std::string::npos) << lines[0];
    // Nothing of the game started: no save was made.
    EXPECT_FALSE(fs::exists(folder + "/storage/pelmoraDB.db"));
}

namespace {

// The distinct matches of a pattern's groups in a text.
std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> out;
    const std::regex re(pattern);
    // Groups count from 1, as group 0 is the whole match with its surrounding characters. In a
    // pattern with alternatives the group of the branch not taken is unmatched and is skipped. A
    // pattern without groups yields an empty set.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        for (std::size_t g = 1; g < it->size(); ++g)
            if ((*it)[g].matched) out.insert((*it)[g].str());
    return out;
}

}  // namespace

// What --help names, the README and the manual page name too, and --help names every setting the
// program reads: none of the three can leave an option or a setting behind.
TEST_F(DesktopProgramTest, HelpReadmeAndManualPageNameTheSameOptionsAndSettings) {
    ProgramProcess help({"--help"});
    ASSERT_EQ(help.run(), 0);
    const std::string usage = help.out();
    // Splits the help text in two: options are gathered before this heading and settings from it
    // on, so the heading has to stay in the help.
    const auto envAt = usage.find("environment:");
    ASSERT_NE(envAt, std::string::npos) << usage;
    // The space, comma or line start before the dash keeps out hyphens inside words: "read-only"
    // does not yield "-only", while "-V, --version" yields both options.
    const auto options = matches(usage.substr(0, envAt), R"((?:^|[\s,])(--?[a-zA-Z][a-z-]*))");
    // A setting is known by its underscore, which leaves other words in capitals out; HOME and
    // TMPDIR have none and are listed by name.
    const auto settings =
        matches(usage.substr(envAt), R"(\b([A-Z][A-Z0-9]*_[A-Z0-9_]+|HOME|TMPDIR)\b)");
    // Lower limits, because a pattern that stopped matching would leave the sets empty and the
    // loops below would pass without checking anything.
    ASSERT_GE(options.size(), 12u) << usage;
    ASSERT_GE(settings.size(), 18u) << usage;

    const std::string readme = readFile(std::string(PELMORA_SOURCE_DIR) + "/README.md");
    // The page's source writes a hyphen as \-.
    const std::string page =
        std::regex_replace(readFile(std::string(PELMORA_SOURCE_DIR) + "/desktop/pelmora.6.in"),
                           std::regex(R"(\\-)"), "-");
    for (const auto& [what, text] : {std::pair{"README.md", &readme}, {"pelmora.6", &page}}) {
        // The characters on either side must not continue the name, so a longer option that merely
        // contains this one does not count.
        for (const auto& o : options)
            EXPECT_TRUE(std::regex_search(*text, std::regex("(^|[^a-z-])" + o + "([^a-z-]|$)")))
                << what << " does not name the option " << o;
        // The underscore is among the barred neighbours, so XDG_DATA_HOME does not count as naming
        // HOME.
        for (const auto& s : settings)
            EXPECT_TRUE(std::regex_search(*text, std::regex("(^|[^A-Z_])" + s + "([^A-Z_]|$)")))
                << what << " does not name the setting " << s;
    }
    // Every setting of the program's own, as its sources read it, is in --help.
    std::set<std::string> read;
    // Two spellings are gathered: a quoted full name, and a key passed to setting or settingName.
    // A key such as "API_HOST" is completed to PELMORA_API_HOST before the comparison.
    for (const auto& e : fs::recursive_directory_iterator(std::string(PELMORA_SOURCE_DIR) + "/src"))
        if (e.is_regular_file())
            for (const auto& s :
                 matches(readFile(e.path()),
                         R"re("(PELMORA_[A-Z_]+)"|setting(?:Name)?\("([A-Z_]+)")re")) {
                // The runtime asks for its settings by key, the program's name before it.
                if (!s.empty()) read.insert(s.rfind("PELMORA_", 0) == 0 ? s : "PELMORA_" + s);
            }
    ASSERT_FALSE(read.empty());
    for (const auto& s : read) EXPECT_TRUE(settings.count(s)) << "--help does not name " << s;
}

TEST_F(DesktopProgramTest, TheHeadlessDriversOwnFailuresEndTheRunWithOneLine) {
    fs::create_directories(folder + "/scripts");
    const std::string missing = folder + "/no/such/folder";
    // Called while the table below is built, so the scripts are on disk before the first run.
    // Names must differ, or a later script replaces an earlier one.
    auto script = [&](const std::string& name, const std::string& text) {
        const std::string path = folder + "/" + name + ".script";
        writeFile(path, text);
        return path;
    };
    const std::string huge(10 << 20, 'x');
    struct Case {
        std::string what;
        std::vector<std::string> args;
        int exitCode;
        std::string line;  // the one error line holds this
    };
    const std::vector<Case> cases = {
        {"a folder as script", {"--script", folder + "/scripts"}, 1, "is a folder, not a file"},
        {"a screenshot that cannot be written",
         {"--script", script("shot", "5 screenshot " + missing + "/a.png\n9 quit\n")},
         1,
         "[HeadlessDriver] <ERROR> line 1: cannot write the screenshot " + missing + "/a.png"},
        {"a dump that cannot be written",
         {"--script", script("dump", "# a comment\n5 dump " + missing + "/a.json\n9 quit\n")},
         1,
         "[HeadlessDriver] <ERROR> line 2: cannot write " + missing + "/a.json"},
        {"a 10 MB token", {"--script", script("huge", "5 tap " + huge + " 2\n")}, 1, "…'"},
        {"a 10 MB command", {"--script", script("command", "5 " + huge + "\n")}, 1, "…'"},
        {"a clock past 9999", {"--clock", "1e30"}, 1, "--clock 1e+30 lies outside"},
        {"a clock one ms past 9999", {"--clock", "253402300800000"}, 1, "lies outside"},
        {"a clock before 1970", {"--clock", "-5"}, 1, "--clock -5 lies outside"},
        {"advance-clock past 9999",
         {"--clock", "253402300000000", "--script", script("late", "3 advance-clock 1e6\n")},
         1,
         "[HeadlessDriver] <ERROR> line 1: advance-clock 1000000 takes the clock past 9999-12-31"},
        {"the clock's last ms", {"--clock", "253402300799999", "--frames", "3"}, 0, ""},
        {"the epoch", {"--clock", "0", "--frames", "3"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--headless", "--storage", folder + "/storage"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramProcess run(args);
        EXPECT_EQ(run.run(), c.exitCode);
        std::vector<std::string> errors;
        // Other lines on standard error are allowed; only those marked as errors are counted.
        for (const auto& l : run.errLines())
            if (l.find("<ERROR>") != std::string::npos) errors.push_back(l);
        if (c.exitCode == 0) {
            // The message is evaluated only when the check fails, and then front() has a line to
            // return.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        // The output is cut for the report, since a failure might otherwise print the 10 MB token.
        ASSERT_EQ(errors.size(), 1u) << run.err().substr(0, 2000);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0].substr(0, 300);
        // Holds only if the program shortens a huge token before quoting it.
        EXPECT_LT(errors[0].size(), 400u);
    }
    // The failed outputs ended their runs as a quit does: the game saved what it had.
    EXPECT_TRUE(fs::exists(folder + "/storage/pelmoraDB.db"));
}

TEST_F(DesktopProgramTest, ABrokenInstallEndsTheStartWithOneLineNamingTheFile) {
    // A copy of the build's asset folder, broken one part at a time.
    const std::string assets = folder + "/assets";
    fs::copy(fs::path(ProgramProcess::pelmora()).parent_path() / "assets", assets,
             fs::copy_options::recursive);
    const std::string bitmap = assets + "/bitmaps/tenpura7b.png";
    const std::string rank = assets + "/textfile/rankData.txt";
    const std::string items = assets + "/textfile/itemData.txt";
    const std::string tenpura = assets + "/textfile/tenpuraData.txt";
    // Read before anything is broken, as the damaged versions below are derived from these bytes.
    const std::string png = readFile(bitmap), rankText = readFile(rank), itemText = readFile(items),
                      tenpuraText = readFile(tenpura);
    auto lines = [](const std::string& text, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find('\n', at + 1);
        return text.substr(0, at == std::string::npos ? text.size() : at + 1);
    };
    std::string flipped = png;
    // Flips one bit in the middle and keeps the length, so the file counts as damaged and not as
    // cut short.
    flipped[flipped.size() / 2] ^= 0x10;
    std::string badPrice = tenpuraText;
    // The tabs tie the match to a whole cell, and 7 is its length with both tabs. The table must
    // contain this price: otherwise find returns npos and replace throws.
    badPrice.replace(badPrice.find("\t59520\t"), 7, "\tNaN\t");
    struct Case {
        std::string what;
        std::string file;
        std::optional<std::string> bytes;  // none: the file is removed
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a missing bitmap", bitmap, std::nullopt, bitmap + ": missing"},
        {"a cut bitmap", bitmap, png.substr(0, png.size() / 2), bitmap + ": cut short"},
        {"a damaged bitmap", bitmap, flipped, bitmap + ": damaged"},
        {"an empty bitmap", bitmap, "", bitmap + ": empty"},
        {"a short table", rank, lines(rankText, 50), rank + " line 51 is missing"},
        {"a missing table", rank, std::nullopt, rank + ": missing"},
        {"an empty item table", items, "", items + " is empty"},
        {"an item table of its header", items, lines(itemText, 1), items + " line 2 is missing"},
        {"a price that is no number", tenpura, badPrice, tenpura + " line 3: cell 4 'NaN'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = readFile(c.file);
        // Tests whether there is a value, not whether it is empty: an empty string writes an empty
        // file, and only nullopt removes the file.
        if (c.bytes)
            writeFile(c.file, *c.bytes);
        else
            fs::remove(c.file);
        // The row's index, 0 for the first, gives each case its own storage folder, so the check
        // for a save never sees another case's. It relies on c being a reference into the vector.
        const std::string storage = folder + "/storage-" + std::to_string(&c - cases.data());
        ProgramProcess run(
            {"--headless", "--assets", assets, "--storage", storage, "--frames", "5"});
        EXPECT_EQ(run.run(), 1);
        const auto said = run.errLines();
        ASSERT_EQ(said.size(), 1u) << run.err().substr(0, 2000);
        // Comparing rfind from position 0 with 0 asks whether the line begins with this text.
        EXPECT_EQ(said[0].rfind("[pelmora] <ERROR> ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        // Nothing of the game started: no save was made.
        EXPECT_FALSE(fs::exists(storage + "/pelmoraDB.db"));
        // Puts the file back so the next case has a single broken part. An assertion that fails
        // above skips this, but it also ends the test.
        writeFile(c.file, original);
    }
    // Whole again, it starts.
    ProgramProcess whole(
        {"--headless", "--assets", assets, "--storage", folder + "/whole", "--frames", "5"});
    // Shows that the failures came from the broken files and not from the copied folder itself.
    EXPECT_EQ(whole.run(), 0) << whole.err();
}
