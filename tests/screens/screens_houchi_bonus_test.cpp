// The idle bonus: an hour away, the game is back from the title with the bonus offered; it pays
// once, plain by OK or doubled by a finished video, never both.
#include "ads/VideoAdResult.h"
#include "runtime/display/TextField.h"
#include "screens/HouchiBonusPop.h"
#include "screens/HouchiBonusRewardKanryouPop.h"
#include "state/Tables.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/Tutility.h"

// The mark is expected when money + bonus < price <= money + 2 * bonus: the plain bonus must fall
// short and the doubled one must reach, with an exact hit counting as reached.
TEST(ScreensHouchiBonusRuleTest, ThePurchaseMarkShowsWhenOnlyTheDoubledBonusReachesThePrice) {
    struct Case {
        double money, bonus, price;
        bool shown;
    };
    // The rows without a remark: 10 + 45 = 55 falls short but 10 + 90 = 100 reaches; 60 + 30 = 90
    // falls short but 60 + 60 = 120 reaches; with no money and no bonus, doubling changes nothing.
    const Case cases[] = {
        {0, 50, 100, true},      // doubled reaches it exactly
        {0, 49.99, 100, false},  // doubled falls short
        {0, 100, 100, false},    // the plain bonus already suffices
        {10, 45, 100, true},     //
        {60, 30, 100, true},     //
        {100, 0, 100, false},    // affordable without any bonus
        {0, 0, 100, false},      //
    };
    for (const Case& c : cases)
        EXPECT_EQ(HouchiBonusPop::shiireOK(c.money, c.bonus, c.price), c.shown)
            << c.money << " + " << c.bonus << " for " << c.price;
}

namespace {
// An ASSERT that fails inside awayForAnHour leaves that helper and not the test, so the tests
// check pop() again before they use it.
class ScreensHouchiBonusTest : public MainSceneFixture {
  protected:
    // An hour away from a pot that earns: the resume after so long goes back to the title, and
    // entering the pot again offers the bonus.
    void awayForAnHour() {
        step(6);
        for (int i = 0; i < 3; ++i) fire();
        step(10);
        ASSERT_GT(sm()->spec, 0);
        // The clock is moved between the two events, so the 3600 seconds count as time away and
        // not as play.
        platformEvent(rt::Event::DEACTIVATE);
        advanceClock(3600);
        platformEvent(rt::Event::ACTIVATE);
        // Bounded, so that a title that never comes ends in a failed assertion and not in an
        // endless loop.
        for (int i = 0; i < 200 && startedName() != "TitleScene"; ++i) step();
        ASSERT_EQ(startedName(), "TitleScene");
        enterGame();
    }
    // Looked up anew at each call, and null once the popup is gone.
    HouchiBonusPop* pop() { return scene()->popups().get<HouchiBonusPop>(); }
    void tapControl(Popup& p, const std::string& name) {
        stagewalk::tap(p.control(name));
        step();
    }
    // Gives an empty string when the popup or its text field is missing, so the callers' searches
    // fail cleanly without a null dereference.
    std::string priceText() {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(pop(), "mc/houchiBonusPriceText"));
        return t ? t->htmlText() : "";
    }
};
}  // namespace

TEST_F(ScreensHouchiBonusTest, AfterAnHourAwayTheBonusIsOfferedAndOkPaysItOnce) {
    awayForAnHour();
    ASSERT_NE(pop(), nullptr);
    const double bonus = sm()->houchiMoney;
    EXPECT_GT(bonus, 0);
    // The flag is a request to open the popup, taken back once it has been served. A later test
    // raises it by hand.
    EXPECT_FALSE(sm()->houchiPopOpenFlg);
    EXPECT_NE(priceText().find(Tutility::convertMoneyStyle(bonus)[0]), std::string::npos);
    ASSERT_EQ(pop()->currentFrame(), Popup::OPEN_STOP);
    shootStage("popup_houchi_bonus");
    const double money = sm()->money;
    // Both payment tests zero this just before the tap, then expect the money to change by the
    // bonus alone although the pot earns.
    scene()->keikaFrame = 0;
    tapControl(*pop(), "okButton");
    EXPECT_DOUBLE_EQ(sm()->money - money, bonus);
    EXPECT_EQ(root->pro->getChudanOK_money(), 1);
    // The closing popup takes no second press, and nothing opens again.
    tapControl(*pop(), "okButton");
    EXPECT_DOUBLE_EQ(sm()->money - money, bonus);
    for (int i = 0; i < 30 && scene()->popups().get<HouchiBonusPop>(); ++i) step();
    EXPECT_FALSE(scene()->popups().has<HouchiBonusPop>());
    EXPECT_FALSE(scene()->popups().has<HouchiBonusRewardKanryouPop>());
}

TEST_F(ScreensHouchiBonusTest, AFinishedVideoPaysTheBonusDoubledAndOkCannotPayItToo) {
    awayForAnHour();
    ASSERT_NE(pop(), nullptr);
    step(12);
    const double money = sm()->money;
    scene()->keikaFrame = 0;
    tapControl(*pop(), "rewardButton");
    ASSERT_TRUE(pop()->isVideoPending());
    // While the video is pending the plain bonus cannot be taken.
    EXPECT_FALSE(pop()->control("okButton")->mouseEnabled());
    pop()->onButtonFlg |= HouchiBonusPop::BTN_OK;  // even a press that got through
    // The two callbacks are called by hand in the order of a real showing: the video starts, then
    // reports its result.
    ad()->willPlayRewardedAdCallback();            // the driver shows the video
    ad()->finishedRewardedAdCallback(VideoAdResult::FINISHED);
    // Read after the video, when houchiMoney holds the sum that was paid out.
    const double doubled = sm()->houchiMoney;
    EXPECT_GT(doubled, 0);
    EXPECT_DOUBLE_EQ(sm()->money - money, doubled);
    EXPECT_TRUE(sm()->getRewardHouchiBonus);
    ASSERT_TRUE(scene()->popups().has<HouchiBonusRewardKanryouPop>());
    step(12);
    auto* shown = dynamic_cast<rt::TextField*>(stagewalk::find(
        scene()->popups().get<HouchiBonusRewardKanryouPop>(), "mc/rewardPriceText"));
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->htmlText().find(Tutility::convertMoneyStyle(doubled)[0]), std::string::npos);
    shootStage("popup_houchi_bonus_doubled");
    EXPECT_DOUBLE_EQ(sm()->money - money, doubled) << "the OK of the closing popup pays nothing";
    tapControl(*scene()->popups().get<HouchiBonusRewardKanryouPop>(), "okButton");
    for (int i = 0; i < 30 && scene()->popups().get<HouchiBonusRewardKanryouPop>(); ++i) step();
    EXPECT_FALSE(scene()->popups().has<HouchiBonusPop>());
    // Checked again after both popups are gone, as the OK bit forced in above could otherwise have
    // paid late.
    EXPECT_DOUBLE_EQ(sm()->money - money, doubled);
    EXPECT_EQ(sm()->logRewardHouchiBonusNum, 1);
}

TEST_F(ScreensHouchiBonusTest, ANewBonusRestartsTheOpenPopupButNotAClosingOne) {
    sm()->houchiMoney = 1000;
    sm()->houchiPopOpenFlg = true;
    step(14);
    // Holding a shared pointer keeps the first popup alive, so the comparison below cannot be
    // fooled by a new popup at the same address.
    std::shared_ptr<HouchiBonusPop> first = scene()->popups().held<HouchiBonusPop>();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->currentFrame(), Popup::OPEN_STOP);
    sm()->houchiMoney = 5000;
    sm()->houchiPopOpenFlg = true;
    step();
    EXPECT_EQ(scene()->popups().held<HouchiBonusPop>(), first);
    EXPECT_LE(first->currentFrame(), 4) << "the opening again";
    EXPECT_NE(priceText().find("5"), std::string::npos);
    step(12);
    first->close();
    step(2);
    // The request arrives while the popup is closing: it is used up, and the closing goes on past
    // CLOSE_FROM.
    sm()->houchiPopOpenFlg = true;
    step();
    EXPECT_FALSE(sm()->houchiPopOpenFlg) << "dropped";
    EXPECT_GT(first->currentFrame(), Popup::CLOSE_FROM);
}

TEST_F(ScreensHouchiBonusTest, WithEveryLevelBoughtThePopupShowsTheCompleteMark) {
    // At the top level there is no next piece to name, draw or price, so the texts become fillers
    // and the purchase mark stays hidden despite the bonus.
    sm()->tenpuraBuyMaxLevel = StatusManager::TENPURA_LEVEL_MAX;
    sm()->houchiMoney = 1000;
    sm()->houchiPopOpenFlg = true;
    step(14);
    ASSERT_NE(pop(), nullptr);
    auto text = [&](const char* name) {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(pop(), std::string("mc/") + name));
        return t ? t->text() : "";
    };
    EXPECT_EQ(text("nextTenpuraNameText"), "全部仕入れたヨ");
    EXPECT_EQ(text("nextTenpuraSpecText"), "－－－－");
    EXPECT_FALSE(stagewalk::find(pop(), "mc/nextTenpura")->visible());
    EXPECT_FALSE(stagewalk::find(pop(), "mc/shiireOKMC")->visible());
    EXPECT_TRUE(stagewalk::find(pop(), "mc/levelMaxMC")->visible());
}
