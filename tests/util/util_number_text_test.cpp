/*
 * Checks NumberText in both directions: the text format() gives for a double, what parse()
 * accepts, and that parsing a formatted finite number gives the same number back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "util/NumberText.h"

TEST(UtilNumberTextTest, FormatsShortestWithExponentOnlyAtTheEnds) {
    struct Case {
        double n;
        const char* text;
    };
    // Plain digits are used from 0.000001 up to just below 1e21, an exponent outside that.
    // Negative zero loses its sign. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // the literal itself is already ...992.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {123, "123"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {9007199254740993.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.5e22, "1.5e+22"},
        {9.99999e155, "9.99999e+155"},
        {0.000001, "0.000001"},
        {0.0000015, "0.0000015"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::format(c.n), c.text) << c.text;
}

TEST(UtilNumberTextTest, EveryFormattedNumberReadsBackTheSame) {
    std::mt19937_64 rng(42);
    // Random bit patterns reach very large and very small exponents alike, which drawing from a
    // numeric range would hardly do. Infinities are skipped along with NaN, which would not even
    // equal itself.
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = rng();
        double n;
        std::memcpy(&n, &bits, sizeof n);
        if (!std::isfinite(n)) continue;
        auto back = NumberText::parse(NumberText::format(n));
        ASSERT_TRUE(back.has_value()) << NumberText::format(n);
        // Negative zero is written as "0", so plain zero is what comes back.
        EXPECT_EQ(*back, n == 0 ? 0.0 : n) << NumberText::format(n);
    }
}

TEST(UtilNumberTextTest, ParsesOnlyDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<double> n;
    };
    // Blank text counts as 0, not as a failure. Overflow gives infinity and underflow 0. The whole
    // text must be a number, so "12abc" and "1e" give no value, and a lone "." has no digit.
    const Case cases[] = {
        {"", 0.0},
        {"  ", 0.0},
        {" 12 ", 12.0},
        {"-3.5", -3.5},
        {"+4", 4.0},
        {"1e3", 1000.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
        {"0x1A", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::parse(c.text), c.n) << c.text;
}
