#include "util/Str.h"

#include <gtest/gtest.h>

namespace {
const std::string kIdeo = "\xE3\x80\x80";  // U+3000

struct TrimCase {
    std::string in;
    bool all;
    std::string out;
};

TEST(UtilStrTrimTest, LineModeAndAllMode) {
    const TrimCase cases[] = {
        {"  abc  ", false, "abc"},
        {" |a| ", false, "a"},
        {kIdeo + "あ" + kIdeo, false, "あ"},
        {"a | b", false, "a | b"},  // inside a line a "|" between blanks stays
        {"a\tb\t", false, "a\tb"},
        {"\ta\tb", false, "a\tb"},  // a leading empty field is lost
        {"ab\n\ncd", false, "abcd"},
        {"x \n y", false, "x\ny"},
        {"ab\r\ncd", false, "ab\ncd"},
        {"a \n b", true, "ab"},
        {"a" + kIdeo + "b|c", true, "abc"},
        {"", false, ""},
        {" \t\n ", false, ""},
        {"1\tえび  \n2\tいか\t\n", false, "1\tえび\n2\tいか"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str::trim(c.in, c.all), c.out) << "[" << c.in << "]";
}

TEST(UtilStrNumbersTest, PaddingAndGrouping) {
    EXPECT_EQ(Str::zeroPadding(7, 3), "007");
    EXPECT_EQ(Str::zeroPadding(1234, 3), "1234");
    EXPECT_EQ(Str::zeroPadding(-5, 3), "0-5");
    EXPECT_EQ(Str::padding("ab", 5, "xy"), "xyxyab");  // a long pad may overshoot
    EXPECT_EQ(Str::padding("abc", 2), "abc");
    EXPECT_EQ(Str::numberFormat(999), "999");
    EXPECT_EQ(Str::numberFormat(1000), "1,000");
    EXPECT_EQ(Str::numberFormat(1234567), "1,234,567");
    EXPECT_EQ(Str::numberFormat(-1234), "-1,234");
    EXPECT_EQ(Str::numberFormat(1234.5678), "1,234.5,678");
    EXPECT_EQ(Str::numberFormat(50000000000), "50,000,000,000");  // whole, not "5e+10"
}

TEST(UtilStrLineBreaksTest, NormaliseAndTrim) {
    EXPECT_EQ(Str::normalizeCRLF("a\r\n\rb"), "a\nb");
    EXPECT_EQ(Str::normalizeCRLF("a\rb"), "a\nb");
    EXPECT_EQ(Str::normalizeCRLF("a\n\rb\r\nc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(Str::normalizeCRLF("a\r\nb\nc", "<br>"), "a<br>b<br>c");
    EXPECT_EQ(Str::trimLineBreaks(" \n" + kIdeo + "\ta|\r\n "), "\ta|");
    EXPECT_EQ(Str::trimLineBreaks(kIdeo + kIdeo), "");
    // Ends only: an inner empty line survives, unlike in the line mode of trim.
    EXPECT_EQ(Str::trimEnds("|\t" + kIdeo + "a \n\n b\t|\n"), "a \n\n b");
    EXPECT_EQ(Str::trimEnds(kIdeo + "|"), "");
}

TEST(UtilStrReplaceAllTest, LeftToRightWithoutOverlap) {
    EXPECT_EQ(Str::replaceAll("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(Str::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(Str::replaceAll("a@b@", "@", "\r"), "a\rb\r");
}
}  // namespace
