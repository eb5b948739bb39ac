// The idle bonus and the powder refill in the real `pelmora`: headless plays from a new game
// past the opening that tap the controls found by name in a dump, read back through the next
// dumps and the saved store. The same script, seed and clock give the same game, so a run that
// taps can be set beside one that does not.
#include <string>
#include <vector>

#include "state/StatusManager.h"
#include "support/ProgramFixture.h"
#include "ui/Sutility.h"
#include "ui/Tutility.h"

namespace {
class ScreensProgramPlayTest : public ProgramFixture {
  protected:
    std::string textOf(const nlohmann::json& d, const std::string& suffix) {
        const auto* o = object(d, suffix);
        return o && o->contains("text") ? (*o)["text"].get<std::string>() : "(none)";
    }
    // Seconds of an "あと mm:ss" text.
    static int waitSeconds(const std::string& text) {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string::npos || colon < 2) return -1;
        return std::stoi(text.substr(colon - 2, 2)) * 60 + std::stoi(text.substr(colon + 1, 2));
    }
};
}  // namespace

TEST_F(ScreensProgramPlayTest, AfterAnHourAwayTheIdleBonusIsOfferedAndItsOkPaysItOnce) {
    // Three pieces earn in the pot; an hour away brings the game back through the title.
    auto base = launches(3);
    for (const char* l :
         {"400 deactivate", "401 advance-clock 3600", "402 activate", "700 tap 320 820"})
        base.push_back(l);
    auto look = base;
    for (const std::string& l : {"850 dump " + folder + "/look.json",
                                 "850 screenshot " + folder + "/look.png", std::string("851 quit")})
        look.push_back(l);
    for (const char* name : {"look", "paid", "open"}) pastTutorials(name);
    ASSERT_EQ(play(look, "look").exitCode, 0);
    const nlohmann::json d = dump(folder + "/look.json");
    const auto* ok = object(d, "MainScene/HouchiBonusPop/mc/okButton/dummy");
    ASSERT_NE(ok, nullptr) << "the idle bonus is offered when the pot is entered again";
    EXPECT_TRUE((*ok)["shown"].get<bool>());
    const std::string bonusText = textOf(d, "HouchiBonusPop/mc/houchiBonusPriceText");

    // The same play, answered with OK, beside one left unanswered.
    auto paid = base;
    paid.push_back(tapOn(850, *ok));
    paid.push_back("900 dump " + folder + "/paid.json");
    paid.push_back("901 quit");
    ASSERT_EQ(play(paid, "paid").exitCode, 0);
    auto open = base;
    open.push_back("901 quit");
    ASSERT_EQ(play(open, "open").exitCode, 0);
    EXPECT_EQ(object(dump(folder + "/paid.json"), "MainScene/HouchiBonusPop"), nullptr)
        << "answered and released";
    const double bonus =
        std::stod(rowsOf(live("paid"))["money"]) - std::stod(rowsOf(live("open"))["money"]);
    ASSERT_GT(bonus, 0);
    const auto m = Tutility::convertMoneyStyle(bonus);
    EXPECT_EQ(bonusText, m[0] + "." + m[1] + m[2]) << "it pays exactly the amount shown";
}

TEST_F(ScreensProgramPlayTest, AStirOfTheRefillBowlTakesThreeSecondsOffTheWait) {
    // The whole stock fired: the refill button shows on the dish.
    auto base = launches(StatusManager::TENPURA_STOCK_MAX_BASE);
    auto find = base;
    find.push_back("970 dump " + folder + "/dish.json");
    find.push_back("971 quit");
    for (const char* name : {"find", "opened", "stirred"}) pastTutorials(name);
    ASSERT_EQ(play(find, "find").exitCode, 0);
    const nlohmann::json dish = dump(folder + "/dish.json");
    const auto* button = object(dish, "MainScene/tenpuraStockKaifukuButton/mc/dummy");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE((*button)["shown"].get<bool>());
    base.push_back(tapOn(980, *button));

    auto opened = base;
    for (const std::string& l : {"1020 dump " + folder + "/open.json",
                                 "1060 dump " + folder + "/later.json", std::string("1061 quit")})
        opened.push_back(l);
    ASSERT_EQ(play(opened, "opened").exitCode, 0);
    const nlohmann::json open = dump(folder + "/open.json");
    const auto* bowl = object(open, "KonaKaifukuPop/mc/bowl/dummy");
    ASSERT_NE(bowl, nullptr);
    const std::string before = textOf(open, "KonaKaifukuPop/mc/konaIntervalText");
    EXPECT_EQ(before.rfind("あと ", 0), 0u) << before;

    auto stirred = base;
    stirred.push_back(tapOn(1020, *bowl));
    for (const std::string& l :
         {"1060 dump " + folder + "/stirred.json", "1060 screenshot " + folder + "/stirred.png",
          std::string("1061 quit")})
        stirred.push_back(l);
    ASSERT_EQ(play(stirred, "stirred").exitCode, 0);
    const int unstirred =
        waitSeconds(textOf(dump(folder + "/later.json"), "KonaKaifukuPop/mc/konaIntervalText"));
    const int after =
        waitSeconds(textOf(dump(folder + "/stirred.json"), "KonaKaifukuPop/mc/konaIntervalText"));
    ASSERT_GT(unstirred, 0);
    EXPECT_EQ(after, unstirred - 3);
    EXPECT_EQ(std::stoi(rowsOf(live("stirred"))["konaInterval"]),
              std::stoi(rowsOf(live("opened"))["konaInterval"]) - 3);
}
