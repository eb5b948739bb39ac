/*
 * Loads the shipped table files through a TextManager and checks their content against values
 * written out here. SetUp() registers the files, and the tests then read cells through the Tables
 * getters or, for the shape check, straight from a TableGrid. Cells are strings throughout, with
 * "null" marking one without content, so numeric checks convert first. A log tap collects what is
 * reported meanwhile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "state/Tables.h"
#include "state/TextManager.h"
#include "util/Log.h"

// Checks over the tables the game ships (the build's asset folder).
namespace {
constexpr double kMoneyMax = 9.99999e+155;

// strtod also takes exponent forms, so "9.26E+13" becomes 9.26e13. Text with no number at its
// start gives 0, so a "null" income would fail the rising check.
double real(const std::string& cell) {
    return std::strtod(cell.c_str(), nullptr);
}

class StateTablesShippedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setTap([this](const std::string& line) { logLines.push_back(line); });
        Tables::addFiles(text);
    }
    // The tap captures this, so it has to be gone before the fixture and its logLines are
    // destroyed.
    void TearDown() override { Log::setTap(nullptr); }

    // Must stay declared before tables: members are built in declaration order, and tables takes
    // text in its initializer.
    TextManager text;
    Tables tables{text};
    std::vector<std::string> logLines;
};

TEST_F(StateTablesShippedTest, EveryFileFillsItsGridExactly) {
    // The row count includes row 0, which the numbering check skips: 100 rows mean entries 1 to
    // 99.
    struct Shape {
        std::string file;
        int rows, width;
    } shapes[] = {{Tables::RANK_DATA, 100, 2},         {Tables::TENPURA_DATA, 201, 5},
                  {Tables::KISEKAE_ITEM1_DATA, 73, 4}, {Tables::KISEKAE_ITEM2_DATA, 73, 4},
                  {Tables::KISEKAE_ITEM3_DATA, 49, 4}, {Tables::JISSEKI_DATA, 81, 6},
                  {Tables::ITEM_DATA, 6, 3},           {Tables::TUTORIAL_DATA, 302, 2}};
    for (const auto& s : shapes) {
        TableGrid& g = tables.grid(s.file);
        EXPECT_EQ(g.rows(), s.rows) << s.file;
        EXPECT_EQ(g.width(), s.width) << s.file;
        EXPECT_EQ(g.filledRows(), s.rows) << s.file;
        for (int row = 1; row < s.rows; ++row)
            ASSERT_EQ(g.cell(row, 0), std::to_string(row)) << s.file;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(StateTablesShippedTest, RankTableHoldsEveryGivenValue) {
    const int given[] = {50,    120,   400,    800,    1500,   2400,   3800,
                         5000,  6820,  9450,   13310,  19080,  27830,  41380,
                         62760, 89040, 100000, 110000, 120000, 130000, 140000};
    for (int rank = 1; rank <= 99; ++rank) {
        // Ranks 1 to 21 come from the list, 22 to 98 hold 150000 and 99 holds 0. Rank 5 reads
        // given[4], which is 1500.
        const int expected = rank <= 21 ? given[rank - 1] : rank <= 98 ? 150000 : 0;
        EXPECT_EQ(tables.getRankData(rank, 1), std::to_string(expected)) << rank;
    }
}

TEST_F(StateTablesShippedTest, IncomesAndPricesRiseWithinTheMoneyCap) {
    // Column 2 starts at 10 and doubles per level: level 3 gives 10 * 4 = 40. These products fit a
    // double exactly, so plain equality works.
    for (int level = 1; level <= 34; ++level)
        EXPECT_EQ(real(tables.getTenpuraData(level, 2)), 10.0 * std::ldexp(1.0, level - 1))
            << level;
    EXPECT_EQ(tables.getTenpuraData(34, 2), "85899345920");
    const std::pair<int, std::string> prices[] = {
        {1, "0"},           {2, "59520"},        {3, "1317120"},
        {10, "4404952320"}, {14, "1.08075E+11"}, {23, "9.26E+13"},
        {34, "2.52831E+17"}};
    // Compared as text, so the notation in the file counts too. The loop's text hides the fixture
    // member of that name.
    for (const auto& [level, text] : prices) EXPECT_EQ(tables.getTenpuraData(level, 3), text);
    // The first price is 0, so its bound starts at -1 for the strict comparison to hold at level
    // 1.
    double lastIncome = 0, lastPrice = -1;
    for (int level = 1; level <= 200; ++level) {
        const double income = real(tables.getTenpuraData(level, 2));
        const double price = real(tables.getTenpuraData(level, 3));
        EXPECT_GT(income, lastIncome) << level;
        EXPECT_GT(price, lastPrice) << level;
        EXPECT_LE(price, kMoneyMax);
        lastIncome = income;
        lastPrice = price;
        EXPECT_NE(tables.getTenpuraData(level, 1), "null");
        EXPECT_NE(tables.getTenpuraData(level, 4), "null");
    }
}

TEST_F(StateTablesShippedTest, DressUpUnlockKinds) {
    // Both ends of a pair are included: {3, 6} adds 3, 4, 5 and 6.
    auto ranges = [](std::vector<std::pair<int, int>> r) {
        std::set<int> s;
        for (auto [a, b] : r)
            for (int i = a; i <= b; ++i) s.insert(i);
        return s;
    };
    struct Layer {
        int count;
        std::set<int> special;
        const std::string& (Tables::*get)(int, int);
    } layers[] = {
        {72, ranges({{3, 6}, {25, 30}, {58, 60}, {67, 72}}), &Tables::getKisekaeItem1Data},
        {72, ranges({{3, 6}, {58, 60}, {67, 72}}), &Tables::getKisekaeItem2Data},
        {48, ranges({{3, 6}, {34, 36}, {43, 48}}), &Tables::getKisekaeItem3Data},
    };
    for (const auto& layer : layers) {
        for (int no = 1; no <= layer.count; ++no) {
            // In the first layer number 2 gives "0", 3 gives "2" and 7 gives "1". Number 25 is "2"
            // there but "1" in the second layer.
            const std::string kind = no <= 2 ? "0" : layer.special.count(no) ? "2" : "1";
            EXPECT_EQ((tables.*layer.get)(no, 2), kind) << no;
            EXPECT_NE((tables.*layer.get)(no, 1), "null") << no;
            // Both sides are bools, so this demands a filled column 3 for kind "2" and "null" for
            // the other kinds.
            EXPECT_EQ((tables.*layer.get)(no, 3) == "null", kind != "2") << no;
        }
    }
}

TEST_F(StateTablesShippedTest, RecordsItemsAndMessages) {
    const std::string c = "ちょいレア", r = "レア", s = "超レア";
    const std::pair<std::string, int> given[] = {
        {c, 100}, {r, 1000}, {s, 10000}, {c, 1},  {r, 1},   {c, 300}, {r, 3000}, {s, 30000}, {c, 1},
        {c, 100}, {r, 1000}, {s, 10000}, {c, 5},  {r, 100}, {c, 1},   {r, 30},   {s, 500},   {r, 1},
        {c, 1},   {s, 1},    {c, 1},     {r, 10}, {s, 150}, {r, 100}, {c, 10},   {r, 100}};
    for (int no = 1; no <= 80; ++no) {
        const std::string& rarity = tables.getJissekiData(no, 2);
        // atoi gives 0 for text without a number, so the check for at least 1 also catches a
        // "null" target.
        const int target = std::atoi(tables.getJissekiData(no, 5).c_str());
        if (no <= 26) {
            EXPECT_EQ(rarity, given[no - 1].first) << no;
            EXPECT_EQ(target, given[no - 1].second) << no;
        }
        EXPECT_TRUE(rarity == c || rarity == r || rarity == s) << no;
        EXPECT_GE(target, 1) << no;
        for (int column = 1; column <= 4; ++column)
            EXPECT_NE(tables.getJissekiData(no, column), "null") << no;
    }
    const char* items[] = {"アゲアゲチケット", "アゲざんまいチケット", "バイトチケット",
                           "スペシャル油", "自動まとめライト"};
    for (int no = 1; no <= 5; ++no) EXPECT_EQ(tables.getItemData(no, 1), items[no - 1]);
    // Two ideographic spaces and an ASCII one must survive loading; trimming or merging blanks
    // would fail here.
    EXPECT_NE(tables.getItemData(4, 2).find("\u3000\u3000 "), std::string::npos);

    // Every message that a tutorial script shows has text.
    std::vector<std::pair<int, int>> shown = {
        {6, 10},    {13, 17},   {20, 24},   {26, 28},   {34, 35},   {37, 39},   {44, 44},
        {48, 48},   {50, 53},   {58, 60},   {62, 62},   {67, 71},   {76, 76},   {81, 86},
        {89, 90},   {126, 133}, {135, 137}, {142, 150}, {153, 154}, {156, 157}, {161, 172},
        {174, 175}, {179, 185}, {187, 190}, {192, 193}, {195, 196}, {202, 206}, {208, 213},
        {215, 216}, {218, 219}, {223, 228}, {230, 234}, {236, 240}, {242, 247}, {249, 252},
        {254, 260}, {262, 262}, {264, 264}, {267, 268}, {271, 272}, {274, 275}, {292, 292},
        {295, 295}, {298, 298}, {300, 301}};
    for (auto [a, b] : shown)
        for (int no = a; no <= b; ++no) EXPECT_NE(tables.getTutorialData(no, 1), "null") << no;
    EXPECT_EQ(tables.getTutorialData(1, 1), "null");
}
}  // namespace
