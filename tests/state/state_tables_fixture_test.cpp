/*
 * Reads small table files from fixture folders and checks the cells, the line numbers in the
 * warnings and the handling of short, empty or malformed lines. Tables::addFiles loads the texts
 * into a TextManager, and Tables answers by row and column from a grid that outlives those texts.
 * A missing cell reads as the text "null", or as "0" in the rank table, and is no crash.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "state/Tables.h"
#include "state/TextManager.h"
#include "util/Log.h"

namespace {
std::string fixtureDir(const std::string& name) {
    return std::string(PELMORA_SOURCE_DIR) + "/tests/fixtures/tables/" + name + "/";
}

// Collects the log lines of one test.
class LogLines {
  public:
    // The tap holds this object's address, so the object must stay in place until the destructor
    // removes the tap. Declare it before Loaded, or warnings logged while loading are missed.
    LogLines() {
        Log::setTap([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { Log::setTap(nullptr); }
    int count(const std::string& part) const {
        int n = 0;
        // Adds 1 for a line that holds the part, however often it occurs there.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

struct Loaded {
    // Members are built in the order they are declared, so text must stand before tables, which is
    // constructed from it. tables starts out with no files loaded, so its cells can only be taken
    // later.
    explicit Loaded(const std::string& dir) : text(fixtureDir(dir)), tables(text) {
        Tables::addFiles(text);
    }
    TextManager text;
    Tables tables;
};

TEST(StateTablesFixtureTest, CellsOfShortAndBrokenLines) {
    Loaded f("lf");
    auto& t = f.tables;
    struct Case {
        int row, column;
        // A cell that is absent and a cell that is empty both read as "null", so a line may end at
        // its last digit or at the tab after it.
        std::string expected;
    } cases[] = {
        {1, 1, "はちまき"},
        {1, 3, "null"},  // a line ending at its unlock digit
        {2, 2, "0"},
        {2, 3, "null"},  // ...and one ending in digit and tab
        {3, 1, "金の@かんむり"},
        {3, 3, "5番目の天ぷらを@発見する@"},
        {4, 1, "名前だけ"},
        {4, 2, "null"},  // a short line
        {5, 1, "すずめ"},
        {5, 2, "null"},
        {5, 3, "null"},        // empty middle cell
        {6, 1, "  ぼうし  "},  // cells are not trimmed one by one
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.getKisekaeItem1Data(c.row, c.column), c.expected) << c.row << "," << c.column;
}

TEST(StateTablesFixtureTest, TutorialMessagesAndTheEmptyLine) {
    LogLines log;
    Loaded f("lf");
    auto& t = f.tables;
    EXPECT_EQ(t.getTutorialData(1, 1), "null");  // an empty message
    EXPECT_EQ(t.getTutorialData(2, 1), "ようこそ＠ぺるもらへ！");
    EXPECT_EQ(t.getTutorialData(4, 1), "つぎへ");
    EXPECT_EQ(log.count("tutorialData.txt line 6 is empty"), 1);
    // Lines after the empty line are not read: they read like rows the file lacks.
    EXPECT_EQ(t.getTutorialData(5, 1), "null");
    EXPECT_EQ(t.getTutorialData(6, 0), "null");
    EXPECT_EQ(log.count("tutorialData.txt has no row 5, column 1"), 1);
    EXPECT_EQ(t.grid(Tables::TUTORIAL_DATA).filledRows(), 5);
}

TEST(StateTablesFixtureTest, NumbersAndMarkersComeBackAsWritten) {
    Loaded f("lf");
    auto& t = f.tables;
    EXPECT_DOUBLE_EQ(std::strtod(t.getTenpuraData(2, 3).c_str(), nullptr), 1.08075e11);
    EXPECT_DOUBLE_EQ(std::strtod(t.getTenpuraData(3, 3).c_str(), nullptr), 9.26e13);
    EXPECT_EQ(t.getTenpuraData(1, 4), "ぷりっと@揚がった");
    EXPECT_EQ(t.getTenpuraData(3, 4), "＠ふわふわ＠");
    EXPECT_EQ(t.getRankData(1, 1), "150000");
    // The rank table answers a missing row with "0", so a caller that converts the text gets a
    // number.
    EXPECT_EQ(t.getRankData(99, 1), "0");
    EXPECT_EQ(std::atoi(t.getRankData(99, 1).c_str()), 0);
    // Inner ideographic spaces and the blank stay; the one at the end of the file goes.
    EXPECT_EQ(t.getItemData(2, 2), "収入が\u3000\u3000 10倍");
}

TEST(StateTablesFixtureTest, EveryLineBreakFormGivesTheSameGrid) {
    Loaded lf("lf");
    // A two-character break taken as two breaks would put an empty line after the first row, and
    // in the tutorial table that ends the reading.
    for (const char* dir : {"crlf", "cr", "lfcr"}) {
        Loaded other(dir);
        for (int row = 0; row <= 7; ++row) {
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(other.tables.getKisekaeItem1Data(row, column),
                          lf.tables.getKisekaeItem1Data(row, column))
                    << dir << " " << row << "," << column;
            for (int column = 0; column < 2; ++column)
                EXPECT_EQ(other.tables.getTutorialData(row, column),
                          lf.tables.getTutorialData(row, column))
                    << dir << " " << row << "," << column;
        }
    }
}

TEST(StateTablesFixtureTest, MalformedFilesAreNamedWithTheirLine) {
    LogLines log;
    Loaded f("malformed");
    auto& t = f.tables;
    EXPECT_EQ(t.getItemData(5, 1), "アイテム5");
    EXPECT_EQ(log.count("itemData.txt line 7: the table holds 6 lines"), 1);
    // The line with too many cells still gives its first four, of which this is the last.
    EXPECT_EQ(t.getKisekaeItem2Data(2, 3), "条件");
    EXPECT_EQ(log.count("kisekaeItem2Data.txt line 3: more than 4 cells"), 1);
}

TEST(StateTablesFixtureTest, MissingFilesAndPositionsReadNullWithOneWarning) {
    LogLines log;
    Loaded f("malformed");  // holds no tempura table
    EXPECT_EQ(log.count("<ERROR> cannot read tenpuraData.txt"), 1);
    auto& t = f.tables;
    EXPECT_EQ(t.getTenpuraData(1, 2), "null");
    EXPECT_EQ(t.getTenpuraData(200, 3), "null");
    // Two misses, one warning: only the first miss in a table is logged.
    EXPECT_EQ(log.count("tenpuraData.txt has no row"), 1);
    // Outside the grid is no crash either.
    EXPECT_EQ(t.getItemData(9, 1), "null");
    EXPECT_EQ(t.getItemData(1, 3), "null");
    EXPECT_EQ(t.getItemData(-1, 0), "null");
    // The three misses above leave one line, which names the first position asked for, so the
    // order of those reads matters.
    EXPECT_EQ(log.count("itemData.txt has no row 9, column 1"), 1);
    EXPECT_EQ(log.count("itemData.txt has no row"), 1);
}

TEST(StateTablesFixtureTest, FilesAreReadWhenAddedNotWhenFirstUsed) {
    TextManager text(fixtureDir("lf"));
    Tables::addFiles(text);
    Tables tables(text);
    // The text is there before any cell has been asked for.
    EXPECT_FALSE(text.getLoadText(Tables::TUTORIAL_DATA).empty());
    // This first read builds the grid, so it must come before the texts are cleared.
    EXPECT_EQ(tables.getTutorialData(4, 1), "つぎへ");
    text.clearAllText();  // the grid, once built, keeps its cells
    EXPECT_EQ(tables.getTutorialData(4, 1), "つぎへ");
}
}  // namespace
