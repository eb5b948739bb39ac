// The picture book and the records through the real `pelmora`, from a save seeded far into the
// game: the HUD's book button, the last page of levels with its bought, made and missing cells,
// the records tab, an achieved record opened and saved as seen, and a bought hint shown by a
// later run. Controls are found by name in dumps of a run of the same script so far.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "support/FakeAdHost.h"
#include "support/SeededPlayFixture.h"

namespace {
class ScreensZukanProgramTest : public SeededPlayFixture {
  protected:
    static constexpr int kEnter = 120;
    // Past the new mission's flag, which a save beyond record 6 brings on entering.
    static constexpr int kEnterLate = 260;

    // A saved list of the records (entries 0 to 80) with the values given.
    static std::string recordList(const std::vector<std::pair<int, int>>& set) {
        return savedList(81, set);
    }
};

const std::string kBook = "MainScene/ZukanPop/mc/";
}  // namespace

TEST_F(ScreensZukanProgramTest, TheLastPageShowsBoughtMadeAndMissingLevelsAndARecordIsSavedSeen) {
    seedSave({{"tenpuraMaxLevel", "198"},
              {"tenpuraBuyMaxLevel", "195"},
              {"jissekiTassei", recordList({{4, 1}})},
              {"jissekiNoticeFlg", recordList({{4, 1}})}});
    // The HUD's book button, found in the game's first dump.
    std::vector<std::string> s = {"70 tap 320 820", "72 tap 320 820"};
    run(s, {kEnterLate}, kEnterLate + 1);
    EXPECT_TRUE(shown(at(kEnterLate), "MainScene/zukanButton/mc/notice"))
        << "a record not seen yet";
    s.push_back(tapAt(kEnterLate + 1, at(kEnterLate), "MainScene/zukanButton/mc/dummy"));
    run(s, {kEnterLate + 20}, kEnterLate + 21);
    const nlohmann::json open = at(kEnterLate + 20);
    ASSERT_TRUE(shown(open, "MainScene/ZukanPop")) << "the book opens from the HUD";
    EXPECT_EQ(textOf(open, kBook + "tenpura1/tenpuraNoText"), "NO.001");
    EXPECT_TRUE(shown(open, kBook + "notice"));
    // Sixteen presses of next, found once, two frames apart.
    int f = kEnterLate + 21;
    const std::string next = kBook + "nextButton/dummy";
    for (int i = 0; i < 16; ++i, f += 2) s.push_back(tapAt(f, open, next));
    const int page = f + 2;
    s.push_back(std::to_string(page) + " screenshot " + file(page, "png"));
    run(s, {page}, page + 1);
    keepShot(page, "zukan_page17");
    const nlohmann::json p17 = at(page);
    EXPECT_FALSE(shown(p17, kBook + "nextButton")) << "page 17 is the last";
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const std::string c = kBook + "tenpura" + std::to_string(i);
        const int level = 192 + i;
        EXPECT_EQ(shown(p17, c), i <= 8);
        if (i > 8) continue;
        EXPECT_EQ(textOf(p17, c + "/tenpuraNoText"), "NO." + std::to_string(level));
        EXPECT_EQ(frameOf(p17, c), level <= 195 ? 1 : 2) << "bought cells open";
        EXPECT_EQ(shown(p17, c + "/tenpura"), level <= 198) << "made levels show";
    }
    // Made but not bought: grey on screen; bought: in colour. Read on each piece's disc, below
    // its number.
    auto image = rt::BitmapData::loadPng(file(page, "png"));
    ASSERT_NE(image, nullptr);
    auto pixelAt = [&](int i) {
        const nlohmann::json* o = object(p17, kBook + "tenpura" + std::to_string(i) + "/tenpura");
        const auto& b = (*o)["bounds"];
        return image->getPixel32(
            static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2),
            static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2));
    };
    auto isGrey = [](std::uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return std::abs(r - g) <= 2 && std::abs(g - b) <= 2;
    };
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(isGrey(pixelAt(i)), i >= 4) << i;
    // The four dead cells take no taps: a tap there opens nothing. Then the records tab.
    s.push_back(tapAt(page + 1, p17, kBook + "koumoku11"));
    s.push_back(tapAt(page + 3, p17, kBook + "jissekiChangeButton/dummy"));
    run(s, {page + 6}, page + 7);
    const nlohmann::json records = at(page + 6);
    EXPECT_FALSE(shown(records, "MainScene/ZukanSyousaiPop"));
    // Record 4's cell: achieved and new.
    EXPECT_EQ(textOf(records, kBook + "jisseki4/jissekiNoWaku/jissekiNoText"), "NO.004");
    EXPECT_TRUE(shown(records, kBook + "jisseki4/notice"));
    s.push_back(tapAt(page + 7, records, kBook + "koumoku4"));
    const int detail = page + 24;
    s.push_back(std::to_string(detail) + " screenshot " + file(detail, "png"));
    run(s, {detail}, detail + 1);
    keepShot(detail, "record_4");
    const nlohmann::json d = at(detail);
    ASSERT_TRUE(shown(d, "MainScene/JissekiSyousaiPop"));
    EXPECT_EQ(textOf(d, "JissekiSyousaiPop/mc/jissekiNoWaku/jissekiNoText"), "NO.004");
    EXPECT_FALSE(textOf(d, "JissekiSyousaiPop/mc/jissekiNameText").empty());
    EXPECT_FALSE(shown(d, "JissekiSyousaiPop/mc/dougaButton"));
    EXPECT_EQ(entryOf(rowsOf(live("run"))["jissekiNoticeFlg"], 4), 2) << "saved as seen";
    // Closing the detail redraws the list: the marks go.
    s.push_back(tapAt(detail + 1, d, "JissekiSyousaiPop/mc/closeButton/dummy"));
    run(s, {detail + 20}, detail + 21);
    EXPECT_FALSE(shown(at(detail + 20), "MainScene/JissekiSyousaiPop"));
    ASSERT_TRUE(shown(at(detail + 20), "MainScene/ZukanPop")) << "the list stays open";
    EXPECT_TRUE(shown(at(detail + 20), kBook + "jisseki4"));
    EXPECT_FALSE(shown(at(detail + 20), kBook + "jisseki4/notice"));
    EXPECT_FALSE(shown(at(detail + 20), kBook + "notice"));
}

TEST_F(ScreensZukanProgramTest, ABoughtHintShowsInALaterRunWithoutTheOffer) {
    seedSave({{"jissekiHint", recordList({{2, 1}})}});
    std::vector<std::string> s = {"70 tap 320 820", "72 tap 320 820"};
    run(s, {kEnter}, kEnter + 1);
    s.push_back(tapAt(kEnter + 1, at(kEnter), "MainScene/zukanButton/mc/dummy"));
    run(s, {kEnter + 20}, kEnter + 21);
    s.push_back(tapAt(kEnter + 21, at(kEnter + 20), kBook + "jissekiChangeButton/dummy"));
    run(s, {kEnter + 24}, kEnter + 25);
    // Record 1 has no hint yet, record 2 has.
    std::vector<std::string> first = s;
    first.push_back(tapAt(kEnter + 25, at(kEnter + 24), kBook + "koumoku1"));
    run(first, {kEnter + 44}, kEnter + 45);
    EXPECT_TRUE(shown(at(kEnter + 44), "JissekiSyousaiPop/mc/dougaButton"));
    s.push_back(tapAt(kEnter + 25, at(kEnter + 24), kBook + "koumoku2"));
    run(s, {kEnter + 44}, kEnter + 45);
    const nlohmann::json d = at(kEnter + 44);
    EXPECT_FALSE(shown(d, "JissekiSyousaiPop/mc/dougaButton"));
    const std::string hint = textOf(d, "JissekiSyousaiPop/mc/jissekiHintText");
    EXPECT_EQ(hint.find("動画"), std::string::npos) << hint;
    EXPECT_FALSE(hint.empty());
}

TEST_F(ScreensZukanProgramTest, AHintBoughtByAVideoIsSavedAndShownAfterARestart) {
    // Ads on: the desktop stub plays a dummy video whose buttons choose how it ends.
    FakeAdHost host;
    host.noTitleAd();
    seedSave({});
    // Late enough that the ad unit ids have come and a video is loaded.
    const int enter = kEnterLate;
    std::vector<std::string> s = {"70 tap 320 820", "72 tap 320 820"};
    run(s, {enter}, enter + 1);
    s.push_back(tapAt(enter + 1, at(enter), "MainScene/zukanButton/mc/dummy"));
    run(s, {enter + 20}, enter + 21);
    s.push_back(tapAt(enter + 21, at(enter + 20), kBook + "jissekiChangeButton/dummy"));
    run(s, {enter + 24}, enter + 25);
    s.push_back(tapAt(enter + 25, at(enter + 24), kBook + "koumoku3"));
    run(s, {enter + 44}, enter + 45);
    const nlohmann::json offer = at(enter + 44);
    ASSERT_TRUE(shown(offer, "JissekiSyousaiPop/mc/dougaButton"));
    s.push_back(tapAt(enter + 45, offer, "JissekiSyousaiPop/mc/dougaButton/dummy"));
    run(s, {enter + 48}, enter + 49);
    const nlohmann::json video = at(enter + 48);
    ASSERT_TRUE(shown(video, "Max_VIDEO_AD/rewardButton")) << "the dummy reward video is up";
    s.push_back(tapAt(enter + 49, video, "Max_VIDEO_AD/rewardButton"));
    // A watched video is reported a second after its end.
    const int granted = enter + 90;
    s.push_back(std::to_string(granted) + " screenshot " + file(granted, "png"));
    run(s, {granted}, granted + 1);
    keepShot(granted, "record_hint_by_video");
    const nlohmann::json after = at(granted);
    EXPECT_FALSE(shown(after, "Max_VIDEO_AD"));
    EXPECT_FALSE(shown(after, "JissekiSyousaiPop/mc/dougaButton"));
    EXPECT_TRUE(
        last.logged("[AdManager] finishedRewardedAdCallback() @ リワード終了。Result: finished"));
    Rows rows = rowsOf(live("run"));
    EXPECT_NE(rows["logEvent"].find("動画リワード：実績ヒント"), std::string::npos)
        << "the play log";
    EXPECT_EQ(entryOf(rows["jissekiHint"], 3), 1) << "saved";
    EXPECT_EQ(rows["logRewardJissekiHintNum"], "1");

    // A restart on that save: the record shows its hint, no offer.
    restartOnLastSave();
    std::vector<std::string> again(s.begin(), s.begin() + 5);
    run(again, {enter + 44}, enter + 45);
    const nlohmann::json later = at(enter + 44);
    EXPECT_TRUE(shown(later, "MainScene/JissekiSyousaiPop"));
    EXPECT_FALSE(shown(later, "JissekiSyousaiPop/mc/dougaButton"));
    EXPECT_EQ(textOf(later, "JissekiSyousaiPop/mc/jissekiHintText"),
              textOf(after, "JissekiSyousaiPop/mc/jissekiHintText"));
}
