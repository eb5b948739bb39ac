/*
 * Runs the string helpers of Str over tables of inputs and expected texts: trimming, padding,
 * digit grouping, line breaks, replacing, dates and colours. Date formatting depends on the
 * process's time zone, so those calls go through inUtc, which switches the zone for one call and
 * puts it back.
 */
#include "util/Str.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
const std::string kIdeo = "\xE3\x80\x80";  // U+3000

// `all` is the second argument of Str::trim: false cleans each line at its ends, true removes
// blanks, breaks and "|" throughout.
struct TrimCase {
    std::string in;
    bool all;
    std::string out;
};

// In line mode a single break stays, as in "x \n y", but an empty line takes its breaks along:
// "ab\n\ncd" becomes "abcd". Tabs between fields survive, so rows of tab-separated text keep their
// columns.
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
    // The brackets make leading and trailing blanks visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(Str::trim(c.in, c.all), c.out) << "[" << c.in << "]";
}

TEST(UtilStrNumbersTest, PaddingAndGrouping) {
    EXPECT_EQ(Str::zeroPadding(7, 3), "007");
    EXPECT_EQ(Str::zeroPadding(1234, 3), "1234");
    // The sign counts as a character and the zeros go in front of it: "-5" has two, so one zero is
    // added.
    EXPECT_EQ(Str::zeroPadding(-5, 3), "0-5");
    // The pad is put in front whole until the width is reached: "xyab" has 4 characters, one short
    // of 5, so another "xy" makes it 6.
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
    // A run such as "\r\n\r" counts as one break, and so does "\n\r".
    EXPECT_EQ(Str::normalizeCRLF("a\r\n\rb"), "a\nb");
    EXPECT_EQ(Str::normalizeCRLF("a\rb"), "a\nb");
    EXPECT_EQ(Str::normalizeCRLF("a\n\rb\r\nc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(Str::normalizeCRLF("a\r\nb\nc", "<br>"), "a<br>b<br>c");
    // Spaces, ideographic spaces and breaks go from the ends, but a tab or "|" stops the trimming;
    // trimEnds below removes those too.
    EXPECT_EQ(Str::trimLineBreaks(" \n" + kIdeo + "\ta|\r\n "), "\ta|");
    EXPECT_EQ(Str::trimLineBreaks(kIdeo + kIdeo), "");
    // Ends only: an inner empty line survives, unlike in the line mode of trim.
    EXPECT_EQ(Str::trimEnds("|\t" + kIdeo + "a \n\n b\t|\n"), "a \n\n b");
    EXPECT_EQ(Str::trimEnds(kIdeo + "|"), "");
}

TEST(UtilStrReplaceAllTest, LeftToRightWithoutOverlap) {
    EXPECT_EQ(Str::replaceAll("aaaa", "aa", "b"), "bb");
    // An empty search text matches nothing and leaves the input as it is.
    EXPECT_EQ(Str::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(Str::replaceAll("a@b@", "@", "\r"), "a\rb\r");
}
}  // namespace

namespace {
struct TextCase {
    const char* what;
    std::string got;
    std::string want;
};

// The local time of the tests' dates is UTC.
std::string inUtc(const std::function<std::string()>& f) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; afterwards `old` only tells
    // whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ; the second call below does the same after the old
    // zone is back.
    tzset();
    std::string out = f();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    return out;
}

TEST(UtilStrTextTest, TheTextOperationsGiveTheirForms) {
    const double tuesday = 1700000000123;  // 2023-11-14 22:13:20.123 UTC
    // 3725 seconds are 1 h 2 min 5 s; leaving out the hours drops them instead of giving 62
    // minutes. In numToAlphabetFormat each letter stands for another factor of 1000, starting at
    // A: 1999999 is 1.999999 million, cut to 1.99C, and values past Z stay at 999.99Z. In dates, h
    // is the 12-hour clock, so 22 becomes 10 with 午後, and quoted text is copied as it is.
    const TextCase cases[] = {
        {"empty to null", Str::emptyToNull("").value_or("<none>"), "<none>"},
        {"text stays", Str::emptyToNull("a").value_or("<none>"), "a"},
        {"null to empty", Str::nullToEmpty(std::nullopt), ""},
        {"repeat", Str::repeat("ab", 3), "ababab"},
        {"repeat none", Str::repeat("ab", 0), ""},
        {"half to full", Str::halfToFull("A1 !~"), "Ａ１　！￣"},
        {"quotes and backslash", Str::halfToFull("'\"\\"), "’”￥"},
        {"full stop stays", Str::halfToFull("a.b"), "ａ.ｂ"},
        {"others stay", Str::halfToFull("あ\n"), "あ\n"},
        {"date", inUtc([&] { return Str::dateFormat(tuesday); }), "2023-11-14 22:13:20"},
        {"date parts", inUtc([&] { return Str::dateFormat(tuesday, "yy/M/d h:m:s.SSS E a"); }),
         "23/11/14 10:13:20.123 火 午後"},
        {"date quoted", inUtc([&] { return Str::dateFormat(tuesday, "yyyy'年'M'月'"); }),
         "2023年11月"},
        {"time", Str::secToTimeString(3725), "01:02:05"},
        {"time without hours", Str::secToTimeString(3725, ":", false), "02:05"},
        {"time without seconds", Str::secToTimeString(59, "-", true, false), "00-00"},
        {"below a thousand", Str::numToAlphabetFormat(999.999), "999.99A"},
        {"a thousand", Str::numToAlphabetFormat(1234), "1.23B"},
        {"cut, not rounded", Str::numToAlphabetFormat(1999999), "1.99C"},
        {"past Z", Str::numToAlphabetFormat(1e80), "999.99Z"},
        {"colour", std::to_string(Str::colorToUint("#ff8000")), "16744448"},
        {"colour of junk", std::to_string(Str::colorToUint("#zz")), "0"},
        {"decimal colour", std::to_string(Str::colorToUint("255")), "255"},
        {"colour text", Str::uintToColor(0xFF8000), "#ff8000"},
        {"colour padded", Str::uintToColor(0x12), "#000012"},
        {"format", Str::format(std::string("{0}は{1}、{0}"), {"A", "B"}), "AはB、A"},
        {"format of none", Str::format(std::nullopt, {"A"}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // The empty field between two commas is kept, so positions do not shift. The last argument
    // true also removes blanks inside a field: "a b" becomes "ab".
    EXPECT_EQ(Str::splitAndTrim(" a , b|,, c "), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Str::splitAndTrim("a b;c", ";", true), (std::vector<std::string>{"ab", "c"}));
}
}  // namespace
