// The dress-up screen through the real `pelmora`, from a save with pieces in the pot: the HUD's
// dress-up button, the pages of the three tabs, a secret item, wearing and buying saved and worn
// by the radish after a restart, and an item unlocked by a dummy reward video. Controls are
// found by name in dumps of a run of the same script so far.
#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "support/FakeAdHost.h"
#include "support/SeededPlayFixture.h"

namespace {
class ScreensKisekaeProgramTest : public SeededPlayFixture {
  protected:
    static constexpr int kEnter = 120;
    // Late enough that the ad unit ids have come and a video is loaded.
    static constexpr int kEnterLate = 260;
    static constexpr double kMoney = 1000000;

    // Four pieces launched into the pot, so it earns; money to spare; record 5 made, so level
    // item 3 of the heads is for sale.
    void seedGame() {
        seedSave({{"money", "1000000"},
                  {"tenpuraMaxLevel", "5"},
                  {"kisekaeItems1NoticeFlg", savedList(73, {{3, 1}})}},
                 launches(4), 400);
    }
    // The script so far up to the open screen, from the HUD's button at `enter`.
    std::vector<std::string> openScreen(int enter) {
        std::vector<std::string> s = {"70 tap 320 820", "72 tap 320 820"};
        run(s, {enter}, enter + 1);
        s.push_back(tapAt(enter + 1, at(enter), "MainScene/kisekaeButton/dummy"));
        return s;
    }
    static std::string cell(int i) {
        return kScreen + "kisekaeList/kisekaeItem" + std::to_string(i);
    }
    // The colour at the middle of the brim of the radish's head item, on a screenshot.
    std::uint32_t headColour(int frame) {
        const nlohmann::json d = at(frame);
        const nlohmann::json* o = object(d, "MainScene/zadizozir/mc/kisekaeItem1/#0");
        EXPECT_NE(o, nullptr);
        auto image = rt::BitmapData::loadPng(file(frame, "png"));
        if (!o || !image) return 0;
        const auto& b = (*o)["bounds"];
        return image->getPixel32(
            static_cast<int>(b["x"].get<double>() + b["width"].get<double>() * 0.15),
            static_cast<int>(b["y"].get<double>() + b["height"].get<double>() * 0.8));
    }
    // Money as the game shows it ("144.00B": units of a thousand from A up) as a number.
    static double moneyOf(const std::string& shown) {
        std::size_t end = 0;
        const double n = std::stod(shown, &end);
        while (end < shown.size() && shown[end] == ' ') ++end;
        return end < shown.size() ? n * std::pow(1000, shown[end] - 'A') : n;
    }
    static int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static int green(std::uint32_t p) { return (p >> 8) & 0xFF; }

    static inline const std::string kScreen = "MainScene/KisekaePop/mc/";
};
}  // namespace

TEST_F(ScreensKisekaeProgramTest, TheTabsHaveSixSixAndFourPagesAndASecretItemIsHidden) {
    seedGame();
    std::vector<std::string> s = openScreen(kEnter);
    const int open = kEnter + 20;
    run(s, {open}, open + 1);
    const nlohmann::json d = at(open);
    ASSERT_TRUE(shown(d, "MainScene/KisekaePop")) << "the screen opens from the HUD";
    EXPECT_EQ(textOf(d, kScreen + "kisekaeList/pageNoText"), "1");
    EXPECT_FALSE(shown(d, kScreen + "prevButton"));
    EXPECT_TRUE(shown(d, cell(1) + "/kisekaeItemSoubi")) << "item 1 is worn from the start";
    EXPECT_FALSE(shown(d, cell(2) + "/kisekaeItemMisyoji")) << "item 2 is owned from the start";
    EXPECT_FALSE(shown(d, kScreen + "zadizozir/fukidashiButton"));
    EXPECT_FALSE(shown(d, kScreen + "zadizozir/meterWaku"));
    // Each tab to its last page, the presses two frames apart.
    struct Tab {
        int tab, pages;
    } const tabs[] = {{3, 4}, {2, 6}, {1, 6}};
    int f = open + 1;
    std::vector<int> ends;
    for (const Tab& t : tabs) {
        s.push_back(tapAt(
            f, d, kScreen + "kisekaeList/kisekaeTabButton" + std::to_string(t.tab) + "/dummy"));
        f += 2;
        for (int p = 1; p < t.pages; ++p, f += 2)
            s.push_back(tapAt(f, d, kScreen + "nextButton/dummy"));
        ends.push_back(f);
        f += 2;
    }
    // Then the heads' page 3, whose first item is a secret one.
    s.push_back(tapAt(f, d, kScreen + "kisekaeList/kisekaeTabButton1/dummy"));
    s.push_back(tapAt(f + 2, d, kScreen + "nextButton/dummy"));
    s.push_back(tapAt(f + 4, d, kScreen + "nextButton/dummy"));
    const int page3 = f + 6;
    run(s, {ends[0], ends[1], ends[2], page3}, page3 + 1);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("tab " + std::to_string(tabs[i].tab));
        const nlohmann::json e = at(ends[i]);
        EXPECT_EQ(frameOf(e, kScreen + "kisekaeList"), tabs[i].tab);
        EXPECT_EQ(textOf(e, kScreen + "kisekaeList/pageNoText"), std::to_string(tabs[i].pages));
        EXPECT_FALSE(shown(e, kScreen + "nextButton")) << "the last page";
        EXPECT_TRUE(shown(e, kScreen + "prevButton"));
    }
    const nlohmann::json p3 = at(page3);
    EXPECT_EQ(textOf(p3, kScreen + "kisekaeList/pageNoText"), "3");
    EXPECT_EQ(textOf(p3, cell(1) + "/kisekaeItemNameText"), "？？？？");
    s.push_back(tapAt(page3 + 1, p3, cell(1) + "/dummy"));
    const int jouken = page3 + 20;
    s.push_back(shotAt(jouken));
    run(s, {jouken}, jouken + 1);
    keepShot(jouken, "kisekae_secret");
    const nlohmann::json j = at(jouken);
    ASSERT_TRUE(shown(j, "MainScene/KisekaeKaihouJoukenPop"));
    EXPECT_EQ(textOf(j, "KisekaeKaihouJoukenPop/mc/kisekaeItemNameText"), "？？？？");
    EXPECT_FALSE(textOf(j, "KisekaeKaihouJoukenPop/mc/kaihouJoukenText").empty());
}

TEST_F(ScreensKisekaeProgramTest, WearingAndBuyingAreSavedAndTheRadishWearsTheItemAfterARestart) {
    seedGame();
    // Before: the radish in his first head item.
    run({"70 tap 320 820", "72 tap 320 820", shotAt(kEnter)}, {kEnter}, kEnter + 1);
    const std::uint32_t before = headColour(kEnter);
    std::vector<std::string> s = openScreen(kEnter);
    const int open = kEnter + 20;
    run(s, {open}, open + 1);
    const nlohmann::json d = at(open);
    // Item 2 worn, then item 3 offered for sale.
    s.push_back(tapAt(open + 1, d, cell(2) + "/dummy"));
    s.push_back(tapAt(open + 3, d, cell(3) + "/dummy"));
    const int offer = open + 22;
    s.push_back(shotAt(offer));
    run(s, {offer}, offer + 1);
    keepShot(offer, "kisekae_buy");
    const nlohmann::json o = at(offer);
    EXPECT_TRUE(shown(o, cell(2) + "/kisekaeItemSoubi"));
    EXPECT_FALSE(shown(o, cell(1) + "/kisekaeItemSoubi"));
    ASSERT_TRUE(shown(o, "MainScene/KisekaeBuyPop"));
    EXPECT_EQ(frameOf(o, "KisekaeBuyPop/mc/buyButton"), 1) << "the money covers the price";
    const std::string price = textOf(o, "KisekaeBuyPop/mc/waku/kisekaeItemPriceText");
    EXPECT_FALSE(price.empty());
    const double paid = moneyOf(price);
    EXPECT_GT(paid, 0) << "the pot earns: the price is not 0";
    // Bought, then the screen closed over the game.
    s.push_back(tapAt(offer + 1, o, "KisekaeBuyPop/mc/buyButton/dummy"));
    s.push_back(tapAt(offer + 25, o, kScreen + "closeButton/dummy"));
    const int back = offer + 45;
    s.push_back(shotAt(back));
    run(s, {offer + 24, back}, back + 1);
    keepShot(back, "kisekae_worn_on_the_game");
    EXPECT_FALSE(shown(at(offer + 24), "MainScene/KisekaeBuyPop"));
    EXPECT_FALSE(shown(at(offer + 24), cell(3) + "/kisekaeItemMisyoji")) << "owned now";
    EXPECT_FALSE(shown(at(back), "MainScene/KisekaePop"));
    const std::uint32_t after = headColour(back);
    EXPECT_GT(red(before), green(before)) << "the first head item is red";
    EXPECT_GT(green(after), red(after)) << "the radish of the game wears the green one";

    Rows rows = rowsOf(live("run"));
    EXPECT_EQ(entryOf(rows["kisekaeItems1"], 1), 1);
    EXPECT_EQ(entryOf(rows["kisekaeItems1"], 2), 2) << "worn";
    EXPECT_EQ(entryOf(rows["kisekaeItems1"], 3), 1) << "bought: owned, not worn";
    EXPECT_EQ(entryOf(rows["kisekaeItems1NoticeFlg"], 3), 2) << "seen";
    EXPECT_EQ(entryOf(rows["jissekiTassei"], 36), 1) << "one wearing";
    EXPECT_EQ(entryOf(rows["jissekiTassei"], 31), 1) << "one item gained";
    EXPECT_EQ(entryOf(rows["jissekiTassei"], 32), 1);
    // The price paid, less the little the pot earned over the run.
    const double money = std::stod(rows["money"]);
    EXPECT_GE(money, kMoney - paid - 10) << price;
    EXPECT_LT(money, kMoney - paid * 0.99) << price;

    // A restart on that save: the radish wears item 2 from the start.
    restartOnLastSave();
    run({"70 tap 320 820", "72 tap 320 820", shotAt(kEnter)}, {kEnter}, kEnter + 1);
    const std::uint32_t later = headColour(kEnter);
    EXPECT_GT(green(later), red(later));
}

TEST_F(ScreensKisekaeProgramTest, AnItemUnlockedByAVideoIsSavedOwned) {
    // Ads on: the desktop stub plays a dummy video whose buttons choose how it ends.
    FakeAdHost host;
    host.noTitleAd();
    seedGame();
    std::vector<std::string> s = openScreen(kEnterLate);
    const int open = kEnterLate + 20;
    run(s, {open}, open + 1);
    // Item 7 of the heads is offered for a video.
    s.push_back(tapAt(open + 1, at(open), cell(7) + "/dummy"));
    const int offer = open + 20;
    s.push_back(shotAt(offer));
    run(s, {offer}, offer + 1);
    keepShot(offer, "kisekae_douga");
    const nlohmann::json o = at(offer);
    ASSERT_TRUE(shown(o, "MainScene/KisekaeDougaPop"));
    s.push_back(tapAt(offer + 1, o, "KisekaeDougaPop/mc/dougaButton/dummy"));
    run(s, {offer + 4}, offer + 5);
    const nlohmann::json video = at(offer + 4);
    ASSERT_TRUE(shown(video, "Max_VIDEO_AD/rewardButton")) << "the dummy reward video is up";
    s.push_back(tapAt(offer + 5, video, "Max_VIDEO_AD/rewardButton"));
    // A watched video is reported a second after its end; the offer then closes.
    const int granted = offer + 70;
    run(s, {granted}, granted + 1);
    const nlohmann::json after = at(granted);
    EXPECT_FALSE(shown(after, "MainScene/KisekaeDougaPop"));
    EXPECT_FALSE(shown(after, cell(7) + "/kisekaeItemMisyoji")) << "the list shows it owned";
    Rows rows = rowsOf(live("run"));
    EXPECT_EQ(entryOf(rows["kisekaeItems1"], 7), 1) << "owned, not worn";
    EXPECT_EQ(entryOf(rows["kisekaeItems1"], 1), 2);
    EXPECT_EQ(rows["logRewardKisekaeNum"], "1");
    EXPECT_NE(rows["logEvent"].find("動画リワード：着せ替え"), std::string::npos);
    EXPECT_EQ(entryOf(rows["jissekiTassei"], 24), 1);
}
