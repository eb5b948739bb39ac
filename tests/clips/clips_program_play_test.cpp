// The record card in the real `pelmora`: from an empty storage folder, two pieces fired and
// dragged together make the first new record; the card comes up over the pot, rests at its
// open stop until its parts have come in, and closes on a tap of the close button found in a
// dump.
#include <algorithm>
#include <string>
#include <vector>

#include "support/ProgramFixture.h"

namespace {
class ClipsProgramPlayTest : public ProgramFixture {
  protected:
    static constexpr int kFrom = 380, kTo = 620, kEvery = 10;
    std::string dumpAt(int frame) const {
        return std::to_string(frame) + " dump " + folder + "/" + std::to_string(frame) + ".json";
    }
    nlohmann::json at(int frame) const {
        return dump(folder + "/" + std::to_string(frame) + ".json");
    }
    static std::pair<int, int> centre(const nlohmann::json& o) {
        const auto& b = o["bounds"];
        return {static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2),
                static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2)};
    }
    static bool shown(const nlohmann::json& d, const std::string& suffix) {
        const auto* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
};
}  // namespace

TEST_F(ClipsProgramPlayTest, TheFirstRecordCardRestsAtItsStopAndClosesOnATap) {
    // Two pieces in the pot, found in a dump.
    auto base = launches(2);
    auto look = base;
    look.push_back("330 dump " + folder + "/pot.json");
    look.push_back("331 quit");
    ASSERT_EQ(play(look, "look").exitCode, 0);
    const nlohmann::json pot = dump(folder + "/pot.json");
    std::vector<std::pair<int, int>> pieces;
    for (const auto& o : pot["objects"]) {
        const std::string path = o["path"];
        if (o.value("class", "") == "Tenpura" && path.rfind("#0/MainScene/#", 0) == 0 &&
            o["shown"].get<bool>())
            pieces.push_back(centre(o));
    }
    ASSERT_EQ(pieces.size(), 2u);
    // The held copy stands 25 above the finger: the finger ends below the other piece.
    base.push_back("331 drag " + std::to_string(pieces[0].first) + " " +
                   std::to_string(pieces[0].second) + " " + std::to_string(pieces[1].first) + " " +
                   std::to_string(pieces[1].second + 25) + " 8");

    auto watch = base;
    for (int f = kFrom; f <= kTo; f += kEvery) watch.push_back(dumpAt(f));
    watch.push_back(std::to_string(kTo + 1) + " quit");
    ASSERT_EQ(play(watch, "watch").exitCode, 0);
    int appears = 0, closeShown = 0;
    for (int f = kFrom; f <= kTo && !closeShown; f += kEvery) {
        const nlohmann::json d = at(f);
        const auto* card = object(d, "#0/MainScene/NewTenpuraEnsyutsu");
        if (!card) continue;
        if (!appears) {
            appears = f;
            EXPECT_EQ(object(d, "NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraNoMC/tenpuraNoText")
                          ->value("text", ""),
                      "002");
        }
        if (shown(d, "NewTenpuraEnsyutsu/mc/closeButton")) {
            closeShown = f;
            EXPECT_EQ((*card)["frame"].get<int>(), 12) << "it rests at its open stop";
        }
    }
    ASSERT_GT(appears, 0) << "the card comes up";
    ASSERT_GT(closeShown, appears) << "its close button comes last";
    const nlohmann::json open = at(closeShown);
    // Over the pot and the HUD: the card lies in front of the popup marker.
    std::vector<std::string> order;
    for (const auto& o : open["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("#0/MainScene/", 0) == 0 && path.find('/', 13) == std::string::npos)
            order.push_back(path.substr(13));
    }
    auto index = [&](const std::string& n) {
        return std::find(order.begin(), order.end(), n) - order.begin();
    };
    EXPECT_GT(index("NewTenpuraEnsyutsu"), index("layerPopDummy"));
    EXPECT_LT(index("NewTenpuraEnsyutsu"), index("layerEnsyutsuDummy"));

    auto closed = base;
    closed.push_back(
        tapOn(closeShown + 1, *object(open, "NewTenpuraEnsyutsu/mc/closeButton/dummy")));
    closed.push_back(dumpAt(closeShown + 4));
    closed.push_back(dumpAt(closeShown + 20));
    closed.push_back(std::to_string(closeShown + 21) + " quit");
    ASSERT_EQ(play(closed, "closed").exitCode, 0);
    const nlohmann::json afterTap = at(closeShown + 4);
    const auto* closing = object(afterTap, "#0/MainScene/NewTenpuraEnsyutsu");
    ASSERT_NE(closing, nullptr);
    EXPECT_GE((*closing)["frame"].get<int>(), 13) << "the closing part plays";
    EXPECT_EQ(object(at(closeShown + 20), "#0/MainScene/NewTenpuraEnsyutsu"), nullptr)
        << "and the card is gone";
    EXPECT_EQ(rowsOf(live("closed"))["tenpuraMaxLevel"], "2");
}
