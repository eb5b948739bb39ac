// The main scene through the real `pelmora`: headless runs from a seeded storage folder,
// checked by their dumps.

#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramFixture.h"

namespace {

class SceneMainProgramTest : public ProgramFixture {
  protected:
    // The text of one object's entry in a dump (its frame, visibility and bounds), found by
    // the end of its path; empty when the dump has none.
    static std::string entry(const std::string& file, const std::string& pathEnd) {
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const std::size_t at = text.find(pathEnd);
        if (at == std::string::npos) return "";
        const std::size_t next = text.find("\"path\"", at);
        return text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
};

TEST_F(SceneMainProgramTest, AMergePlacePieceBouncesWithTwoPausesOfFiveSeconds) {
    ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "200 quit"}).exitCode, 0);
    seed(live(), "tenpuraMergePlaceLevels",
         "3\n0\n0\n0\n");  // a piece of level 3 on the first place

    // One dump every other frame over a whole cycle and a bit, from the title into the pot.
    constexpr int kFrom = 270, kTo = 660, kEvery = 2;
    std::vector<std::string> script{"70 tap 320 820", "72 tap 320 820"};
    for (int f = kFrom; f <= kTo; f += kEvery)
        script.push_back(std::to_string(f) + " dump " + folder + "/" + std::to_string(f) + ".json");
    ASSERT_EQ(play(script).exitCode, 0);

    // The look of the place's fried picture in each dump, and the spans over which it stands.
    struct Span {
        int from;
        int frames;
    };
    std::vector<Span> still;
    std::string last;
    for (int f = kFrom; f <= kTo; f += kEvery) {
        const std::string look =
            entry(folder + "/" + std::to_string(f) + ".json", "/tenpuraMergePlace0/tenpuraB\"");
        ASSERT_FALSE(look.empty()) << f;
        if (look == last)
            still.back().frames += kEvery;
        else
            still.push_back({f, kEvery});
        last = look;
    }
    // The bounce moves its picture on every animated frame; it stands still only in its two
    // pauses of 5 s (150 frames at 30 a second), each with the frame or two of the same look
    // around it.
    // Those cut by the ends of the window are not measured.
    std::vector<Span> pauses;
    for (const Span& s : still)
        if (s.frames > 20 && s.from != kFrom) pauses.push_back(s);
    ASSERT_EQ(pauses.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(pauses[i].from);
        EXPECT_GE(pauses[i].frames, 150);
        EXPECT_LE(pauses[i].frames, 150 + 2 + kEvery);
    }
    // A whole cycle: two pauses and the 17 + 25 animated steps between them.
    EXPECT_NEAR(pauses[2].from - pauses[0].from, 300 + 42, kEvery);
}

}  // namespace
