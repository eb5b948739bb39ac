/*
 * Pins the exact text that the number, money, time and line-break helpers produce. Money is first
 * split by convertMoneyStyle into whole part, two decimals and unit letters, and the display forms
 * then join those three strings with markup. Most tests are tables of input and expected text,
 * with rounding edges, negative amounts and non-finite values among the rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ui/MyUtil.h"
#include "ui/Sutility.h"
#include "ui/Tutility.h"

namespace {
std::string joined(const Tutility::MoneyTexts& m) {
    return m[0] + "|" + m[1] + "|" + m[2];
}

struct MoneyCase {
    double value;
    bool spaceFlg;
    const char* want;
};

// The amount is divided by 1000 until it drops below 1000, one unit per step: 1234.5678 becomes
// 1.2345678, shown as 1, 23, B. For 1e33, ten divisions leave slightly less than 1000, so the
// eleventh is not made and the unit stays K. Infinity never shrinks, so the last unit has to end
// the division. For -5.555 the whole part goes towards zero but the hundredths go down, from
// -555.5 to -556, hence 56.
TEST(UiConvertMoneyStyleTest, CutsToHundredthsWithUnits) {
    const double inf = std::numeric_limits<double>::infinity();
    const MoneyCase cases[] = {
        {0, false, "0|00|A"},
        {0, true, "  0|00|A"},
        {5, true, "  5|00|A"},
        {42, true, " 42|00|A"},
        {12.345, false, "12|34|A"},  // cut, not rounded
        {12.345, true, " 12|34|A"},
        {0.29, false, "0|28|A"},  // 0.29 * 100 lies just below 29
        {0.5, false, "0|50|A"},
        {999, false, "999|00|A"},
        {999.5, false, "999|99|A"},
        {999.99, false, "999|99|A"},
        {999.999, true, "999|99|A"},
        {1000, false, "1|00|B"},
        {1234.5678, false, "1|23|B"},
        {999999.9, false, "999|99|B"},  // not 1.00 C
        {1e6, false, "1|00|C"},
        {123456789, true, "123|45|C"},
        {5e152, false, "500|00|AY"},
        {1e153, false, "1|00|AZ"},
        {9.99999e155, false, "999|99|AZ"},  // the money cap
        {9.99999e155, true, "999|99|AZ"},
        // The division steps accumulate their rounding.
        {1e33, false, "999|99|K"},
        {1e78, false, "999|99|Z"},
        // Beyond the last unit the division stops at "AZ".
        {1e156, false, "999|99|AZ"},
        {1e300, false, "999|99|AZ"},
        {inf, false, "999|99|AZ"},
        // Below 1000 nothing is divided, negative amounts included.
        {-5.555, false, "-5|56|A"},
        {-1500, false, "-1500|00|A"},
        {std::nan(""), false, "NaN|00|A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(Tutility::convertMoneyStyle(c.value, c.spaceFlg)), c.want)
            << c.value << (c.spaceFlg ? " padded" : "");
}

TEST(UiConvertMoneyStyleTest, OneUnitPerFactorOfThousand) {
    // 1.5 x 1000^n for every unit: "A" to "Z", then "AA" to "AZ" (not "BB").
    for (int n = 0; n < 52; ++n) {
        // n = 25 gives "Z", n = 26 "AA" and n = 51 "AZ".
        const std::string want =
            n < 26 ? std::string(1, char('A' + n)) : std::string("A") + char('A' + n - 26);
        // Parsing the text gives the double nearest to the amount; multiplying up by 1000 would
        // add rounding errors of its own.
        const double value = std::strtod(("1.5e" + std::to_string(3 * n)).c_str(), nullptr);
        const auto m = Tutility::convertMoneyStyle(value);
        EXPECT_EQ(m[2], want) << n;
        EXPECT_EQ(m[0], "1") << n;
        // Repeated division can end just under 1.5, and cutting then gives 49. A single division,
        // as for 1.5e3 below, is exact.
        EXPECT_TRUE(m[1] == "50" || m[1] == "49") << n << " " << m[1];
    }
    EXPECT_EQ(Tutility::convertMoneyStyle(1.5e3)[1], "50");
}

TEST(UiConvertMoneyStyleTest, DisplayForms) {
    const auto m = Tutility::convertMoneyStyle(1234.5, true);
    // The two padding spaces belong to the whole part and pass into the markup unchanged.
    EXPECT_EQ(Tutility::moneyPlainForm(m), "  1.23<font color=\"#EF5C38\">B</font>");
    EXPECT_EQ(Tutility::moneyPerSecondForm(m), "  1.23<font color=\"#EF5C38\">B</font>/秒");
    EXPECT_EQ(Tutility::moneySmallDecimalsForm(m),
              "  1.<font size=\"24\">23</font><font color=\"#EF5C38\">B</font>");
    // The second argument replaces the default decimal size of 24.
    EXPECT_EQ(Tutility::moneySmallDecimalsForm(Tutility::convertMoneyStyle(7), "36"),
              "7.<font size=\"36\">00</font><font color=\"#EF5C38\">A</font>");
}

TEST(UiNumberToTextTest, ShortestPlainNotation) {
    EXPECT_EQ(Tutility::numberToText(12), "12");
    EXPECT_EQ(Tutility::numberToText(0.5), "0.5");
    EXPECT_EQ(Tutility::numberToText(999.99), "999.99");
    EXPECT_EQ(Tutility::numberToText(-0.0), "0");
    EXPECT_EQ(Tutility::numberToText(1e21), "1000000000000000000000");
    // The sum is not the double nearest to 0.3, so 17 digits are needed to tell them apart.
    EXPECT_EQ(Tutility::numberToText(0.1 + 0.2), "0.30000000000000004");
}

TEST(UiFormatZeroTest, PadsTheIntegerPart) {
    struct Case {
        double n;
        unsigned keta;
        const char* want;
    } cases[] = {
        {5, 3, "005"},
        {42, 3, "042"},
        {200, 3, "200"},
        {1234, 3, "234"},
        {-5, 3, "-005"},
        {1.5, 3, "001.5"},
        {0, 3, "000"},
        {7, 0, ""},
        {99, 30, "000000000000000000000000099"},  // never more than 25 zeros
    };
    // keta counts integer digits only: the sign and fraction stay outside it, as in "-005" and
    // "001.5". Longer integers lose their leading digits, so 1234 becomes "234", and a keta of 0
    // leaves nothing.
    for (const auto& c : cases) EXPECT_EQ(MyUtil::formatZero(c.n, c.keta), c.want) << c.n;
}

TEST(UiSecHenkanTest, MinutesAndSecondsWithinTheHour) {
    struct Case {
        double s;
        const char* want;
    } cases[] = {
        {0, "00:00"},
        {-3, "00:00"},
        {59.9, "00:59"},
        {61, "01:01"},
        {900, "15:00"},
        {3599, "59:59"},
        {3600, "00:00"},
        {3725, "02:05"},
        {300, "05:00"},
        {std::nan(""), "00:00"},
        {std::numeric_limits<double>::infinity(), "00:00"},
    };
    // Whole hours are dropped: 3725 - 3600 = 125 s, shown as 02:05, so 3600 looks the same as 0.
    // Fractions of a second are cut.
    for (const auto& c : cases) EXPECT_EQ(Sutility::secHenkan(c.s), c.want) << c.s;
}

TEST(UiKaigyoHenkanTest, MarkersBecomeCarriageReturns) {
    EXPECT_EQ(Sutility::kaigyo_henkan("揚げ@たて"), "揚げ\rたて");
    EXPECT_EQ(Sutility::kaigyo_henkan("a@@b"), "a\r\rb");
    // The full-width marker takes several bytes in UTF-8 and must be replaced as a whole, or stray
    // bytes would stay in the text.
    EXPECT_EQ(Sutility::kaigyo_henkan("一＠二@三"), "一\r二\r三");
    EXPECT_EQ(Sutility::kaigyo_henkan("そのまま"), "そのまま");
}
}  // namespace
