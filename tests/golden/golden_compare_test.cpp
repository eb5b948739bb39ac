// The comparisons behind the stored runs: what they report, and what they let pass.
#include <gtest/gtest.h>

#include "support/GoldenRun.h"

namespace {
// Makes one entry in the form the comparisons read. The x of 10.004 is there for the rounding
// checks: it has to be stored as 10.0 and to compare equal to 10.0.
nlohmann::json object(const std::string& path, int frame, int totalFrames,
                      const std::string& text = "") {
    nlohmann::json o = {
        {"path", path},
        {"class", "rt::Clip"},
        {"frame", frame},
        {"totalFrames", totalFrames},
        {"bounds", {{"x", 10.004}, {"y", 20.0}, {"width", 30.0}, {"height", 40.0}}}};
    // An entry without text lacks the key altogether, so the stored lines checked below hold no
    // empty "text".
    if (!text.empty()) o["text"] = text;
    return o;
}
// Frame rate and tick are fixed, so two dumps made here differ in their objects alone unless a
// case changes the tick itself.
nlohmann::json dumpOf(std::vector<nlohmann::json> objects) {
    return {{"frameRate", 30}, {"tick", 300}, {"objects", objects}};
}
}  // namespace

TEST(GoldenCompareTest, DumpDifferencesNameTheObjectAndFieldThatChanged) {
    // One object for each kind of change: the star for a frame count, the money text for a text,
    // and "gone" for an object that drops out.
    const auto recorded = dumpOf({object("#0/MainScene/dish/nextTenpura0/star", 4, 14),
                                  object("#0/MainScene/header/moneyText", 1, 1, "70.00A"),
                                  object("#0/MainScene/gone", 1, 1)});
    struct Case {
        const char* what;
        nlohmann::json now;
        // The exact messages in their order; an empty list means the two dumps count as the same.
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"the same run", recorded, {}},
        {"rounding noise in a bound",
         dumpOf({[] {
                     // 10.004 against 10.0 is a gap of 0.004, which must not be reported.
                     auto o = object("#0/MainScene/dish/nextTenpura0/star", 4, 14);
                     o["bounds"]["x"] = 10.0;
                     return o;
                 }(),
                 object("#0/MainScene/header/moneyText", 1, 1, "70.00A"),
                 object("#0/MainScene/gone", 1, 1)}),
         {}},
        {"a clip one frame longer and a new HUD text",
         dumpOf({object("#0/MainScene/dish/nextTenpura0/star", 4, 15),
                 object("#0/MainScene/header/moneyText", 1, 1, "71.00A"),
                 object("#0/MainScene/gone", 1, 1)}),
         {"#0/MainScene/dish/nextTenpura0/star: totalFrames 14 -> 15",
          "#0/MainScene/header/moneyText: text \"70.00A\" -> \"71.00A\""}},
        {"an object gone and one come, a later tick",
         [&] {
             // "gone" makes way for "new" at the same place in the list. Objects are matched by
             // path, so this is one missing and one new, not a changed object.
             auto d = dumpOf({object("#0/MainScene/dish/nextTenpura0/star", 4, 14),
                              object("#0/MainScene/header/moneyText", 1, 1, "70.00A"),
                              object("#0/MainScene/new", 1, 1)});
             d["tick"] = 301;
             return d;
         }(),
         {"tick: 300 -> 301", "missing #0/MainScene/gone (rt::Clip)",
          "new #0/MainScene/new (rt::Clip)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recording goes first: its values stand to the left of each "->".
        EXPECT_EQ(dumpDifferences(recorded, c.now), c.said);
    }
    // A long list is cut, saying how much more there is.
    std::vector<nlohmann::json> many, moved;
    // Each of the 30 objects moves from frame 1 to frame 2, which gives 30 differences of one line
    // each.
    for (int i = 0; i < 30; ++i) {
        many.push_back(object("#0/o" + std::to_string(i), 1, 2));
        moved.push_back(object("#0/o" + std::to_string(i), 2, 2));
    }
    const auto cut = dumpDifferences(dumpOf(many), dumpOf(moved), 25);
    // With a limit of 25, 25 differences are listed and one closing line counts the rest: 25 + 1 =
    // 26 lines, and 30 - 25 = 5 more.
    ASSERT_EQ(cut.size(), 26u);
    EXPECT_EQ(cut.back(), "... and 5 more");
}

TEST(GoldenCompareTest, TheStoredDumpHasTheDrawnObjectsOneALineWithRoundedBounds) {
    // Only an entry that says "shown": false is left out of the stored text; the other two have no
    // such key and stay.
    auto hidden = object("#0/hidden", 1, 2);
    hidden["shown"] = false;
    const std::string text =
        normalizedDump(dumpOf({object("#0/a", 1, 2), hidden, object("#0/b", 1, 2)}));
    // The whole text is compared, because stored dumps are files: the keys of an object come in
    // alphabetical order, each object has its own line, and 10.004 is written as 10.0.
    EXPECT_EQ(text,
              "{\"frameRate\": 30, \"tick\": 300, \"objects\": [\n"
              "{\"bounds\":{\"height\":40.0,\"width\":30.0,\"x\":10.0,\"y\":20.0},\"class\":"
              "\"rt::Clip\",\"frame\":1,\"path\":\"#0/a\",\"totalFrames\":2},\n"
              "{\"bounds\":{\"height\":40.0,\"width\":30.0,\"x\":10.0,\"y\":20.0},\"class\":"
              "\"rt::Clip\",\"frame\":1,\"path\":\"#0/b\",\"totalFrames\":2}\n"
              "]}\n");
    // The stored text must be JSON that reads back, and must match a dump with unrounded bounds,
    // or a fresh recording would fail against its own play.
    EXPECT_TRUE(dumpDifferences(nlohmann::json::parse(text),
                                dumpOf({object("#0/a", 1, 2), object("#0/b", 1, 2)}))
                    .empty());
}

TEST(GoldenCompareTest, PixelsWithinTheToleranceMatchAndOthersAreCountedAndBoxed) {
    rt::BitmapData a(20, 10, false, 0xFF808080u), b(20, 10, false, 0xFF808080u);
    b.setPixel32(3, 4, 0xFF838080u);  // 3 more red: within a tolerance of 3
    EXPECT_EQ(pixelDifferences(a, b, 3).count, 0);
    // Blue goes from 0x80 to 0x84, a step of 4 and so just past the tolerance of 3.
    b.setPixel32(5, 2, 0xFF808084u);
    // Red drops from 0x80 to 0, which makes 0x80 the largest difference in a channel.
    b.setPixel32(12, 7, 0xFF008080u);
    rt::BitmapData marked(20, 10, false, 0);
    const PixelDifference d = pixelDifferences(a, b, 3, &marked);
    EXPECT_EQ(d.count, 2);
    EXPECT_EQ(d.worst, 0x80);
    // The box runs from (5, 2) to (12, 7) with both pixels inside: 12 - 5 + 1 = 8 wide and 7 - 2 +
    // 1 = 6 high. The tolerated pixel at x 3 would have widened it.
    EXPECT_DOUBLE_EQ(d.box.x, 5);
    EXPECT_DOUBLE_EQ(d.box.y, 2);
    EXPECT_DOUBLE_EQ(d.box.width, 8);
    EXPECT_DOUBLE_EQ(d.box.height, 6);
    // Counted pixels are painted opaque red in the marked picture; one within the tolerance is
    // not.
    EXPECT_EQ(marked.getPixel32(12, 7), 0xFFFF0000u);
    EXPECT_NE(marked.getPixel32(3, 4), 0xFFFF0000u);
    // Pictures of different sizes never match.
    rt::BitmapData small(10, 10, false, 0xFF808080u);
    EXPECT_GT(pixelDifferences(a, small, 3).count, 0);
}
