/*
 * Pins the text form the save store keeps for a Value, the comparison that decides whether a live
 * value has changed, and the conversions that turn stored text back into numbers. RowCodec::encode
 * gives text plus a type code, and decode rebuilds a Value from the two, though a plain number
 * comes back as text. ValueCompare therefore compares scalars loosely but lists by kind, length
 * and typed element.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "state/store/RowCodec.h"
#include "state/store/Value.h"
#include "state/store/ValueCompare.h"

namespace {
using V = Value;

// Takes its Value by copy because encode may rewrite elements in the object it is given; the
// caller's value stays as it was.
Value roundTrip(Value v) {
    EncodedRow row = RowCodec::encode(v);
    return RowCodec::decode(row.text, row.code);
}
}  // namespace

TEST(StateStoreRowCodecTest, EncodesEachKindWithItsCode) {
    struct Case {
        Value v;
        const char* code;
        const char* text;
    };
    // In a list each element ends with a line feed; in a list of lists each cell ends with a tab
    // and each row with a line feed. An empty row is thus still written, as a bare line feed. A
    // list one level deeper is joined with commas into a single cell, as in 1,2.
    const Case cases[] = {
        {V(12), "P", "12"},
        {V(true), "P", "true"},
        {V("a'b"), "P", "a'b"},
        {V(V::List{}), "A", ""},
        {V(V::List{V(1), V("a"), V(true), V::null()}), "A", "1\na\ntrue\nnull\n"},
        {V(V::List{V(V::List{V(1), V(2)}), V(V::List{V(3)})}), "AA", "1\t2\t\n3\t\n"},
        {V(V::List{V(V::IntVec{1, 2}), V(V::List{V(V::List{V(1), V(2)}), V("x")})}), "AA",
         "1\t2\t\n1,2\tx\t\n"},
        {V(V::IntVec{}), "VI", ""},
        {V(V::IntVec{-1, 2}), "VI", "-1\n2\n"},
        {V(V::UintVec{4294967295u}), "VUI", "4294967295\n"},
        {V(V::NumberVec{1.5, 1e21}), "VN", "1.5\n1e+21\n"},
        {V(V::TextVec{std::nullopt, "x"}), "VS", "null\nx\n"},
        {V(V::BoolVec{true, false}), "VB", "true\nfalse\n"},
        {V(V::IntVecVec{{1, 2}, {}}), "VVI", "1\t2\t\n\n"},
        {V(V::UintVecVec{{7}}), "VVUI", "7\t\n"},
        {V(V::NumberVecVec{{0.5}}), "VVN", "0.5\t\n"},
        {V(V::TextVecVec{{"a", std::nullopt}}), "VVS", "a\tnull\t\n"},
        {V(V::BoolVecVec{{false}}), "VVB", "false\t\n"},
    };
    for (const auto& c : cases) {
        Value v = c.v;
        EncodedRow row = RowCodec::encode(v);
        EXPECT_EQ(row.code, c.code) << c.text;
        EXPECT_EQ(row.text, c.text) << c.code;
        EXPECT_EQ(RowCodec::codeOf(c.v), c.code);
    }
}

TEST(StateStoreRowCodecTest, ReplacesUnwritableElementsInTheLiveValue) {
    // Undefined, NaN and the text undefined become an empty text in the row and in the live list
    // alike, so the two agree after encoding. Null is kept.
    Value list(V::List{V(), V(std::nan("")), V("undefined"), V::null()});
    EXPECT_EQ(RowCodec::encode(list).text, "\n\n\nnull\n");
    EXPECT_EQ(list, V(V::List{V(""), V(""), V(""), V::null()}));

    Value numbers(V::NumberVec{std::nan(""), 2});
    EXPECT_EQ(RowCodec::encode(numbers).text, "0\n2\n");
    EXPECT_EQ(numbers, V(V::NumberVec{0, 2}));

    Value texts(V::TextVec{"undefined", std::nullopt});
    EXPECT_EQ(RowCodec::encode(texts).text, "\nnull\n");
    EXPECT_EQ(texts, V(V::TextVec{"", std::nullopt}));

    Value rows(V::List{V(V::List{V(), V(1)})});
    EXPECT_EQ(RowCodec::encode(rows).text, "\t1\t\n");
    EXPECT_EQ(rows, V(V::List{V(V::List{V(""), V(1)})}));
}

TEST(StateStoreRowCodecTest, DecodesToTheReadBackForms) {
    struct Case {
        const char* text;
        const char* code;
        Value v;
    };
    // The VN case below can match only if Value's == takes two NaN elements as equal, which
    // looseEquals refuses for NaN scalars.
    const double nan = std::nan("");
    // Under P only true and false regain their type. VI cuts toward zero and wraps at 32 bits, so
    // 3.9 gives 3 and 4294967296 gives 0. An element counts only once its line feed is found, so a
    // VS text without one gives an empty vector. The unknown code ZZ is read as plain text.
    const Case cases[] = {
        {"12", "P", V("12")},
        {"true", "P", V(true)},
        {"false", "P", V(false)},
        {"", "A", V(V::List{})},
        {"true\nfalse\nx\nnull\n", "A", V(V::List{V(true), V(false), V("x"), V("null")})},
        {"1\t\ttrue\t\n\n", "AA", V(V::List{V(V::List{V("1"), V(""), V(true)}), V(V::List{})})},
        {"3.9\n-3.9\nabc\n\n4294967296\n", "VI", V(V::IntVec{3, -3, 0, 0, 0})},
        {"-1\n", "VUI", V(V::UintVec{4294967295u})},
        {"\nabc\n2.5\n", "VN", V(V::NumberVec{0, nan, 2.5})},
        {"null\nundefined\nx\n", "VS", V(V::TextVec{std::nullopt, std::nullopt, "x"})},
        {"true\nfalse\nnull\nundefined\n\nyes\n", "VB",
         V(V::BoolVec{true, false, false, false, false, true})},
        {"1\t2\t\n", "VVI", V(V::IntVecVec{{1, 2}})},
        {"", "VVS", V(V::TextVecVec{})},
        {"no trailing line feed", "VS", V(V::TextVec{})},
        {"x", "ZZ", V("x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowCodec::decode(c.text, c.code), c.v) << c.code << " " << c.text;
}

TEST(StateStoreRowCodecTest, TextsHoldingSeparatorsSplitOnTheWayBack) {
    // Separators are not escaped, so the line feed inside the text ends an element early.
    EXPECT_EQ(roundTrip(V(V::TextVec{"a\nb"})), V(V::TextVec{"a", "b"}));
    // A scalar inside a list of lists reads back as an empty row.
    EXPECT_EQ(roundTrip(V(V::List{V(V::List{V(1)}), V("lonely")})),
              V(V::List{V(V::List{V("1")}), V(V::List{})}));
}

TEST(StateStoreRowCodecTest, TellsVectorCodesApart) {
    // P, A and AA, plus five element types as vector and as vector of vectors: 3 + 10 = 13. A new
    // code must raise this count.
    EXPECT_EQ(RowCodec::typeCodes().size(), 13u);
    for (const auto& code : RowCodec::typeCodes()) {
        const bool vector = code[0] == 'V';
        EXPECT_EQ(RowCodec::getVectorClass(code).has_value(), vector) << code;
    }
}

TEST(StateStoreValueCompareTest, LooseEqualityOfScalars) {
    struct Case {
        Value a, b;
        bool equal;
    };
    // Two texts must match exactly, so "0" differs from "". Otherwise both sides are compared as
    // numbers: blank text counts as 0, true as 1, and "true" is no number, so it does not equal
    // true.
    const Case cases[] = {
        {V(1), V(true), true},      {V(0), V(""), true},
        {V(0), V("  "), true},      {V("0"), V(""), false},
        {V("12"), V(12), true},     {V(" 12 "), V(12), true},
        {V("12a"), V(12), false},   {V("true"), V(true), false},
        {V("1"), V(true), true},    {V(false), V(""), true},
        {V(true), V(false), false}, {V(std::nan("")), V(std::nan("")), false},
        {V("abc"), V("abc"), true}, {V(2), V(true), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueCompare::looseEquals(c.a, c.b), c.equal)
            << c.a.toText() << " " << c.b.toText();
        EXPECT_EQ(ValueCompare::looseEquals(c.b, c.a), c.equal)
            << c.b.toText() << " " << c.a.toText();
    }
}

TEST(StateStoreValueCompareTest, ListsChangeByKindLengthOrTypedElement) {
    struct Case {
        Value last, live;
        bool changed;
    };
    // Loose equality stops at scalars: "5" and 5 are unchanged, but 12 against "12" inside a list
    // is a change, and so is the same content in another vector type.
    const Case cases[] = {
        {V(V::List{V(12)}), V(V::List{V("12")}), true},
        {V(V::List{V(12)}), V(V::List{V(12)}), false},
        {V(V::IntVec{1, 2}), V(V::List{V(1), V(2)}), true},
        {V(V::IntVec{1, 2}), V(V::NumberVec{1, 2}), true},
        {V(V::IntVec{1, 2}), V(V::IntVec{1, 2}), false},
        {V(V::IntVec{1, 2}), V(V::IntVec{1, 2, 3}), true},
        {V(V::List{V(V::List{V(1)})}), V(V::List{V(V::List{V("1")})}), true},
        {V("1"), V(V::List{V("1")}), true},
        {V("5"), V(5), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueCompare::changed(c.last, c.live), c.changed) << c.live.toText();
}

TEST(StateStoreValueTest, ReadersConvertScalarsAsTheStoreGivesThemBack) {
    struct Case {
        Value v;
        std::int32_t asInt;
        double asNumber;
    };
    // toInt cuts toward zero and wraps at 32 bits: "-3.7" gives -3 and 4294967295 gives -1.
    const Case cases[] = {
        {Value(), 0, 0},
        {Value::null(), 0, 0},
        {Value("12"), 12, 12},
        {Value("12.9"), 12, 12.9},
        {Value("-3.7"), -3, -3.7},
        {Value(""), 0, 0},
        {Value(true), 1, 1},
        {Value(4294967295.0), -1, 4294967295.0},
        {Value("1e3"), 1000, 1000},
        {Value(-0.5), 0, -0.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toInt(), c.asInt) << c.v.toText();
        EXPECT_EQ(c.v.toNumber(), c.asNumber) << c.v.toText();
    }
    EXPECT_EQ(Value("abc").toInt(), 0);
    // NaN equals nothing, itself included, so this text cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(Value("abc").toNumber()));
    EXPECT_EQ(Value(-1).toUint(), 4294967295u);
}
