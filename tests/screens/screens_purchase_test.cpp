// Buying the next level in the real game: from the recipe book's buy button through the
// confirmation to the purchase, its celebration card and what closing it asks for.
#include <algorithm>
#include <map>

#include "runtime/display/TextField.h"
#include "screens/NextTenpuraBuyKakuninPop.h"
#include "screens/NextTenpuraBuyKanryouPop.h"
#include "screens/ReshipiPop.h"
#include "screens/SharePop.h"
#include "state/BitmapDataMaster.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "support/MainSceneFixture.h"
#include "support/SoundStarts.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/Tutility.h"

namespace {
// Drives the real main scene through taps on its own controls, so a purchase passes through the
// HUD button, the book, the confirmation and the card. openConfirmation() must come first, since
// confirm() presses a button on the popup it leaves open. closeCard() then needs the card that a
// successful confirm() brings up.
class ScreensPurchaseTest : public MainSceneFixture {
  protected:
    // Column 3 of the level's row is the price. Tests derive their money from it, so they follow
    // the table if prices change.
    double price(int level) {
        return Value(root->pro->tables->getTenpuraData(level, 3)).toNumber();
    }
    std::string name(int level) { return root->pro->tables->getTenpuraData(level, 1); }
    // The book open from the HUD, then its buy button: the confirmation at rest.
    NextTenpuraBuyKakuninPop* openConfirmation(int bought, int record, int page, double money) {
        // The state is written straight into the status manager before the book opens. Every
        // caller passes a record one above the bought level, for example bought 10 and record 11,
        // so level 11 is the one on offer.
        sm()->tenpuraBuyMaxLevel = bought;
        sm()->tenpuraMaxLevel = record;
        sm()->reshipiPageNo = page;
        sm()->money = money;
        // Restarts the count towards the next second of income, because callers compare money
        // exactly after the 24 steps taken here. With price(2) + 100 set, exactly 100 must remain
        // after the purchase.
        scene()->keikaFrame = 0;
        stagewalk::tap(stagewalk::find(scene(), "reshipiButton/mc/dummy"));
        step(12);
        EXPECT_TRUE(scene()->popups().has<ReshipiPop>());
        // The expectation above does not stop the helper, so this return keeps the next line from
        // using a book that never opened. Callers get null and stop at their own ASSERT_NE.
        if (!scene()->popups().has<ReshipiPop>()) return nullptr;
        stagewalk::tap(scene()->popups().get<ReshipiPop>()->control("nextTenpuraBuyButton"));
        step(12);
        return scene()->popups().get<NextTenpuraBuyKakuninPop>();
    }
    void confirm() {
        scene()->keikaFrame = 0;  // no second of income within the purchase's frame
        // The popup is used without a null check, so the confirmation must be open. One step is
        // taken and no more, which lets a test look at the scene while the book and the
        // confirmation are still closing.
        stagewalk::tap(
            scene()->popups().get<NextTenpuraBuyKakuninPop>()->control("nextTenpuraBuyButton"));
        step();
    }
    int eventLines(const std::string& name) {
        // Whole lines are compared, so the name must carry its padded number: "tenpuraBuy-002"
        // counts, "tenpuraBuy-2" would not. The count covers everything logged since lines was
        // last cleared.
        return static_cast<int>(std::count(lines.begin(), lines.end(),
                                           "[MyAnalytics] sendEventUnique() @ Event: " + name));
    }
    // Waits for the card's close button, presses it and waits until the card is gone.
    void closeCard() {
        NextTenpuraBuyKanryouPop* card = scene()->popups().get<NextTenpuraBuyKanryouPop>();
        ASSERT_NE(card, nullptr);
        // The button shows only at the end of the card's build-up, so the wait is bounded at 400
        // steps: a card that never finishes fails the test instead of hanging it.
        for (int i = 0; i < 400 && !card->control("closeButton")->visible(); ++i) step();
        stagewalk::tap(card->control("closeButton"));
        for (int i = 0; i < 14 && scene()->popups().get<NextTenpuraBuyKanryouPop>(); ++i) step();
        // A fatal assertion leaves only this helper. The calling test goes on to its next line.
        ASSERT_FALSE(scene()->popups().has<NextTenpuraBuyKanryouPop>());
    }
    std::vector<int> ringLevels() {
        std::vector<int> levels;
        for (auto& ring : sm()->tenpuraStockNextVec)
            if (ring && ring->visible()) levels.push_back(ring->level);
        // Empty slots and hidden pieces are skipped, and sorting makes the result independent of
        // slot order. A ring with one new piece reads 1, 1, 1, 1, 2 wherever that piece sits.
        std::sort(levels.begin(), levels.end());
        return levels;
    }
};
}  // namespace

TEST_F(ScreensPurchaseTest, TheConfirmationShowsTheBooksNextLevelAndItsPrice) {
    NextTenpuraBuyKakuninPop* pop = openConfirmation(1, 2, 1, price(2) + 100);
    ASSERT_NE(pop, nullptr);
    ReshipiPop* book = scene()->popups().get<ReshipiPop>();
    EXPECT_EQ(pop->nextTenpuraLevel, 2);
    EXPECT_DOUBLE_EQ(pop->nextTenpuraPrice, price(2));
    // The figure is taken over from the book, so both popups must agree on the same level.
    EXPECT_DOUBLE_EQ(pop->nextTenpuraSpec, book->nextTenpuraSpec);
    for (const char* t :
         {"nextTenpuraNameText", "nextTenpuraSpecText", "nextTenpuraLevelMC.tenpuraLevelText"})
        EXPECT_EQ(pop->text(t)->text(), book->text(t)->text()) << t;
    EXPECT_EQ(pop->text("nextTenpuraNameText")->text(), name(2));
    auto m = Tutility::convertMoneyStyle(price(2), true);
    EXPECT_EQ(pop->text("nextTenpuraPriceWaku.nextTenpuraPriceText")->text(),
              m[0] + "." + m[1] + m[2]);
    // Above the book, which stays open under it.
    EXPECT_GT(scene()->getChildIndex(pop), scene()->getChildIndex(book));
    EXPECT_EQ(book->stat, 1);
    shootStage("purchase_confirmation");
}

TEST_F(ScreensPurchaseTest, APurchasePaysRaisesTheLevelAndTheNextRingPieceIsTheNewLevel) {
    step(6);
    // The six steps before this let the ring fill. Five level 1 pieces are the baseline against
    // which the single new piece is seen later.
    ASSERT_EQ(ringLevels(), std::vector<int>(5, 1));
    ASSERT_NE(openConfirmation(1, 2, 1, price(2) + 100), nullptr);
    // Clearing the log here makes the event count below cover the purchase alone.
    lines.clear();
    const int logs = static_cast<int>(sm()->logEvent.size());
    confirm();
    EXPECT_DOUBLE_EQ(sm()->money, 100);
    EXPECT_EQ(sm()->tenpuraBuyMaxLevel, 2);
    // The book's page follows the purchase, from 1 to the new level 2.
    EXPECT_EQ(sm()->reshipiPageNo, 2);
    EXPECT_TRUE(sm()->tenpuraBuyFlg);
    ASSERT_EQ(static_cast<int>(sm()->logEvent.size()), logs + 1);
    EXPECT_EQ(sm()->logEvent.back(), "天ぷら購入");
    // logNum runs beside logEvent: its last entry is the level that belongs to the last event.
    EXPECT_EQ(sm()->logNum.back(), 2);
    EXPECT_EQ(eventLines("tenpuraBuy-002"), 1);
    // The card is up; the book and the confirmation close under it.
    ASSERT_TRUE(scene()->popups().has<NextTenpuraBuyKanryouPop>());
    // One step after the press both popups are already past the start of their closing frames,
    // though still held. The 12 steps further down see them released.
    EXPECT_GE(scene()->popups().get<ReshipiPop>()->currentFrame(), Popup::CLOSE_FROM);
    EXPECT_GE(scene()->popups().get<NextTenpuraBuyKakuninPop>()->currentFrame(), Popup::CLOSE_FROM);
    EXPECT_EQ(dynamic_cast<rt::TextField*>(
                  stagewalk::find(scene(), "reshipiButton/mc/reshipiTenpuraMaxLevelText"))
                  ->text(),
              "2");
    step(12);
    EXPECT_FALSE(scene()->popups().has<ReshipiPop>());
    EXPECT_FALSE(scene()->popups().has<NextTenpuraBuyKakuninPop>());
    // Not saved by the purchase itself: the next save carries it.
    EXPECT_EQ(savedInt("tenpuraBuyMaxLevel"), 1);
    // The next piece the ring takes in is the level just bought, once.
    closeCard();
    // The flag outlives the card. It stays up until the ring has taken in a piece of the new
    // level, and that needs a free slot, which the shot below provides.
    EXPECT_TRUE(sm()->tenpuraBuyFlg);
    Tenpura* fired = fire();
    ASSERT_NE(fired, nullptr);
    // The piece fired was already in the ring before the purchase, so it is still level 1.
    EXPECT_EQ(fired->level, 1);
    step(3);
    EXPECT_FALSE(sm()->tenpuraBuyFlg);
    EXPECT_EQ(ringLevels(), (std::vector<int>{1, 1, 1, 1, 2}));
    // Leaving the foreground triggers the save, so the stored level moves from 1 to 2 only here.
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(savedInt("tenpuraBuyMaxLevel"), 2);
    EXPECT_EQ(savedInt("reshipiPageNo"), 2);
    // What is left after the price, and the income since.
    EXPECT_DOUBLE_EQ(std::stod(saved("money").value_or("0")), sm()->money);
    // Only a bound, because income may have arrived while the card played. The purchase left 100,
    // so less than 200 shows the price stayed paid.
    EXPECT_LT(sm()->money, 200);
}

TEST_F(ScreensPurchaseTest, AfterAPurchaseFromALowerPageTheRangeTopsAtTheNewLevel) {
    // The money equals the price exactly, so this also covers the boundary: having just enough
    // buys the level and leaves 0.
    ASSERT_NE(openConfirmation(10, 11, 7, price(11)), nullptr);
    confirm();
    EXPECT_EQ(sm()->tenpuraBuyMaxLevel, 11);
    EXPECT_EQ(sm()->reshipiPageNo, 11) << "not the page 7 the book showed";
    EXPECT_DOUBLE_EQ(sm()->money, 0);
    EXPECT_EQ(eventLines("tenpuraBuy-011"), 1);
}

TEST_F(ScreensPurchaseTest, ACancelChangesNothingAndLeavesTheBookOpenOnItsPage) {
    ASSERT_NE(openConfirmation(10, 11, 8, price(11) * 2), nullptr);
    stagewalk::tap(scene()->popups().get<NextTenpuraBuyKakuninPop>()->control("closeButton"));
    // Enough steps for the confirmation to play its closing frames and be released.
    step(14);
    EXPECT_FALSE(scene()->popups().has<NextTenpuraBuyKakuninPop>());
    ASSERT_TRUE(scene()->popups().has<ReshipiPop>());
    EXPECT_EQ(scene()->popups().get<ReshipiPop>()->stat, 1);
    EXPECT_EQ(scene()->popups().get<ReshipiPop>()->nextPageNo, 8);
    EXPECT_EQ(sm()->tenpuraBuyMaxLevel, 10);
    EXPECT_DOUBLE_EQ(sm()->money, price(11) * 2);
    EXPECT_FALSE(scene()->popups().has<NextTenpuraBuyKanryouPop>());
}

TEST_F(ScreensPurchaseTest, MoneyShortAtTheConfirmationBuysNothing) {
    ASSERT_NE(openConfirmation(3, 4, 3, price(4)), nullptr);
    // The confirmation was opened with enough money and the amount drops by one afterwards. The
    // purchase therefore has to check the money again at the press and cannot rely on the check
    // made when the popup opened.
    sm()->money = price(4) - 1;
    lines.clear();
    confirm();
    // A refused press makes no button sound either.
    EXPECT_TRUE(startedSounds(*root, {"se_button"}).empty());
    EXPECT_TRUE(logged("[MainScene] <WARNING> nextTenpuraBuy() @ 購入できません。 level: 4"));
    EXPECT_EQ(sm()->tenpuraBuyMaxLevel, 3);
    EXPECT_DOUBLE_EQ(sm()->money, price(4) - 1);
    EXPECT_EQ(eventLines("tenpuraBuy-004"), 0);
    EXPECT_FALSE(scene()->popups().has<NextTenpuraBuyKanryouPop>());
    EXPECT_EQ(scene()->popups().get<NextTenpuraBuyKakuninPop>()->stat, 1)
        << "it may still be cancelled";
}

TEST_F(ScreensPurchaseTest, TheLastLevelCompletesItsRecordAndTheBookThenShowsAllBought) {
    // Read before the purchase and compared as a difference, so the test does not depend on the
    // starting value.
    const int before = sm()->jissekiTassei[71];
    ASSERT_NE(openConfirmation(199, 200, 199, price(200)), nullptr);
    confirm();
    EXPECT_EQ(sm()->tenpuraBuyMaxLevel, 200);
    EXPECT_EQ(sm()->jissekiTassei[71], before + 1);
    EXPECT_EQ(sm()->jissekiNoticeFlg[71], 1);
    EXPECT_EQ(eventLines("tenpuraBuy-200"), 1);
    closeCard();
    // The book is opened by hand, since openConfirmation() would overwrite the state the purchase
    // just left.
    stagewalk::tap(stagewalk::find(scene(), "reshipiButton/mc/dummy"));
    step(12);
    ASSERT_TRUE(scene()->popups().has<ReshipiPop>());
    EXPECT_EQ(scene()->popups().get<ReshipiPop>()->text("nextTenpuraNameText")->text(),
              "全部仕入れたヨ");
    EXPECT_FALSE(scene()->popups().get<ReshipiPop>()->control("nextTenpuraBuyButton")->visible());
}

TEST(ScreensPurchaseNumberTest, TheCardNumbersTheLevelInThreeDigits) {
    // Levels are padded with zeros up to three digits: 7 gives NO.007 and 42 gives NO.042, while
    // 150 already fills the width.
    for (auto [level, text] : std::vector<std::pair<int, std::string>>{
             {1, "NO.001"}, {7, "NO.007"}, {42, "NO.042"}, {99, "NO.099"}, {150, "NO.150"}})
        EXPECT_EQ(NextTenpuraBuyKanryouPop::levelNoText(level), text);
}

TEST_F(ScreensPurchaseTest, TheCardBuildsUpPartByPartWithItsWaitsAndSounds) {
    ASSERT_NE(openConfirmation(1, 2, 1, price(2)), nullptr);
    confirm();
    // Held as a shared pointer, so the card can still be read while it closes and after the scene
    // lets go of it.
    std::shared_ptr<NextTenpuraBuyKanryouPop> card =
        scene()->popups().held<NextTenpuraBuyKanryouPop>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->nextTenpuraLevel, 2);
    auto text = [&](const std::string& path) { return card->text(path)->text(); };
    EXPECT_EQ(text("nextTenpuraNoWaku.mc.nextTenpuraNoText"), "NO.002");
    EXPECT_EQ(text("nextTenpuraNameWaku.mc.nextTenpuraNameText"), name(2));
    EXPECT_EQ(text("nextTenpuraName2Waku.mc.nextTenpuraName2Text"),
              "具材を仕入れたので\r" + name(2) + "が\rアゲられるようになったヨ");
    // The level's name stands out in the unit colour.
    EXPECT_NE(
        card->text("nextTenpuraName2Waku.mc.nextTenpuraName2Text")->htmlText().find("#EF5C38"),
        std::string::npos);
    // The dish carries two pieces of the same level. The first shows only its A picture and the
    // second only its B picture, each matched with the master's bitmap for level 2.
    auto* raw = dynamic_cast<Tenpura*>(stagewalk::find(card.get(), "mc/nextTenpuraDish/tenpuraA"));
    auto* fried =
        dynamic_cast<Tenpura*>(stagewalk::find(card.get(), "mc/nextTenpuraDish/tenpuraB"));
    EXPECT_TRUE(raw->tenpuraA->visible());
    EXPECT_FALSE(raw->tenpuraB->visible());
    EXPECT_EQ(raw->tenpuraBitmapA->bitmapData, root->bitmapDataMaster->getTenpuraA(2));
    EXPECT_FALSE(fried->tenpuraA->visible());
    EXPECT_TRUE(fried->tenpuraB->visible());
    EXPECT_EQ(fried->tenpuraBitmapB->bitmapData, root->bitmapDataMaster->getTenpuraB(2));
    rt::DisplayObject* close = card->control("closeButton");
    EXPECT_FALSE(close->visible());

    // Step through the build-up, noting when each part starts and ends and what sounds when.
    const std::vector<std::string> parts = {"ribon",
                                            "waku",
                                            "nextTenpuraNoWaku",
                                            "nextTenpuraNameWaku",
                                            "nextTenpuraDish",
                                            "crackerLeft",
                                            "crackerRight",
                                            "nextTenpuraSetsumeiWaku",
                                            "nextTenpuraName2Waku",
                                            "cameraButton"};
    const std::vector<std::string> sounds = {"se_rankUpKanryouEnsyutsu", "se_ebiTobidasu",
                                             "se_tenpuraChakuchi", "se_cracker"};
    // Each map holds step numbers: the first step a part is seen at frame 3 or later, the first
    // step it is seen on its last frame, and every step in which a sound started.
    std::map<std::string, int> started, ended;
    std::map<std::string, std::vector<int>> heard;
    int closeShownAt = -1;
    for (int s = 1; s <= 400 && closeShownAt < 0; ++s) {
        step();
        for (const std::string& p : parts) {
            auto* c = dynamic_cast<rt::Clip*>(stagewalk::find(card.get(), "mc/" + p));
            if (!started.count(p) && c->currentFrame() >= 3) started[p] = s;
            if (!ended.count(p) && c->currentFrame() == c->totalFrames()) ended[p] = s;
        }
        for (const std::string& id : startedSounds(*root, sounds)) heard[id].push_back(s);
        if (close->visible()) closeShownAt = s;
        // The close button cannot be pressed before it shows.
        if (s == 20) {
            // This press takes a step of its own, and s is raised with it so that step numbers
            // still match the steps taken. The parts are not sampled in that step.
            stagewalk::tap(close);
            step();
            ++s;
            EXPECT_EQ(card->stat, 1);
            EXPECT_LT(card->currentFrame(), Popup::CLOSE_FROM);
        }
    }
    ASSERT_GT(closeShownAt, 0);
    auto dish = dynamic_cast<rt::Clip*>(stagewalk::find(card.get(), "mc/nextTenpuraDish"));
    // Differences come out one below the frame counts in the messages: three frames read as 2,
    // five as 4. A difference of 0 means the next part reached frame 3 in the very step the
    // previous one ended.
    EXPECT_EQ(started["waku"] - ended["ribon"], 2) << "three frames after the ribbon";
    EXPECT_EQ(started["nextTenpuraNoWaku"], ended["waku"]);
    EXPECT_EQ(started["nextTenpuraNameWaku"], ended["nextTenpuraNoWaku"]);
    EXPECT_EQ(started["nextTenpuraDish"], ended["nextTenpuraNameWaku"]);
    EXPECT_EQ(started["crackerLeft"] - ended["nextTenpuraDish"], 4) << "five frames after";
    EXPECT_EQ(started["crackerRight"], started["crackerLeft"]);
    EXPECT_EQ(started["nextTenpuraSetsumeiWaku"] - ended["crackerLeft"], 4);
    EXPECT_EQ(started["nextTenpuraName2Waku"] - ended["nextTenpuraSetsumeiWaku"], 9);
    EXPECT_EQ(started["cameraButton"] - ended["nextTenpuraName2Waku"], 4);
    EXPECT_EQ(closeShownAt, ended["cameraButton"]);
    const int dishStart = started["nextTenpuraDish"];
    // Comparing with a list of one entry also proves that each sound plays exactly once, even
    // se_cracker, which two crackers could have doubled.
    EXPECT_EQ(heard["se_rankUpKanryouEnsyutsu"], std::vector<int>{started["ribon"]});
    // A part's start is noted at its frame 3, so frame f falls f - 3 steps later. Frame 27 of the
    // dish is dishStart + 24, frame 61 is dishStart + 58, and frame 19 of the cracker is its start
    // + 16.
    EXPECT_EQ(heard["se_ebiTobidasu"], std::vector<int>{dishStart + 27 - 3});
    EXPECT_EQ(heard["se_tenpuraChakuchi"], std::vector<int>{dishStart + 61 - 3});
    EXPECT_EQ(heard["se_cracker"], std::vector<int>{started["crackerLeft"] + 19 - 3});
    EXPECT_EQ(dish->currentFrame(), dish->totalFrames());
    shootStage("purchase_celebration");

    // The camera shares the level bought over the card, which stays.
    stagewalk::tap(card->control("cameraButton.mc"));
    step(12);
    ASSERT_TRUE(scene()->popups().has<SharePop>());
    EXPECT_EQ(scene()->popups().get<SharePop>()->getPictureType(),
              StatusManager::SHARE_PICTURE_TYPE_NEXT_TENPURA_BUY_KANRYOU_POP);
    // The share text writes the level without padding, No.2, unlike the card's NO.002.
    EXPECT_NE(scene()
                  ->popups()
                  .get<SharePop>()
                  ->text("shareText")
                  ->text()
                  .find("具材仕入れ\u3000No.2「" + name(2)),
              std::string::npos);
    EXPECT_GT(scene()->getChildIndex(scene()->popups().get<SharePop>()),
              scene()->getChildIndex(card.get()));
    EXPECT_EQ(card->stat, 1);
    stagewalk::tap(scene()->popups().get<SharePop>()->control("closeButton"));
    step(14);
    ASSERT_FALSE(scene()->popups().has<SharePop>());

    // Closing the card asks for the interstitial, which below record level 8 shows none.
    const int inter = sm()->logInterNum;
    stagewalk::tap(close);
    step();
    EXPECT_GE(card->currentFrame(), Popup::CLOSE_FROM);
    // The counter is compared right after the step that starts the closing, the same moment at
    // which the next test sees it rise. The record level here is 2.
    EXPECT_EQ(sm()->logInterNum, inter);
    step(12);
    EXPECT_FALSE(scene()->popups().has<NextTenpuraBuyKanryouPop>());
}

TEST_F(ScreensPurchaseTest, ClosingTheCardFromRecordLevelEightAsksForTheInterstitial) {
    // Raised beforehand so that its fall to false after the request can be seen.
    sm()->interSyokaiFlg = true;
    ASSERT_NE(openConfirmation(7, 8, 7, price(8)), nullptr);
    confirm();
    std::shared_ptr<NextTenpuraBuyKanryouPop> card =
        scene()->popups().held<NextTenpuraBuyKanryouPop>();
    // closeCard() is not used here because it runs on until the card is gone. This test needs the
    // state one step after the press, which shows the request comes as the closing starts and not
    // on release.
    for (int i = 0; i < 400 && !card->control("closeButton")->visible(); ++i) step();
    const int inter = sm()->logInterNum;
    stagewalk::tap(card->control("closeButton"));
    step();
    EXPECT_EQ(sm()->logInterNum, inter + 1);
    EXPECT_FALSE(sm()->interSyokaiFlg);
}
