// The common popup form and the main scene's popup driver: the lowest-bit rule, the frames of
// the lifecycle, the opening rule and the stacking of popups, the one video-failed notice.
#include <gtest/gtest.h>

#include "clips/StagedClip.h"
#include "screens/DougaMissPop.h"
#include "screens/GachaDougaPop.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/KonaKaifukuPop.h"
#include "support/MainSceneFixture.h"
#include "support/StageWalk.h"

TEST(ScreensPopupFrameRuleTest, TheOwnerServesTheLowestOfThePopupsOwnBitsOnly) {
    struct Case {
        int flg;
        int mask;
        int served;
    };
    const Case cases[] = {
        {0, 0b111, 0},       // nothing pressed
        {0b001, 0b111, 1},   // one control
        {0b110, 0b111, 2},   // two in one frame: the lower wins, the other is lost
        {0b101, 0b111, 1},   //
        {0b100, 0b111, 4},   // the last control alone
        {0b1000, 0b111, 0},  // a stale bit the popup has no control for
        {0b1100, 0b111, 4},  // a stale bit above a real one
        {1 << 16, 1 << 16, 1 << 16},
        {0b11111111111, 0b11111111111, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StagedClip::lowestBit(c.flg, c.mask), c.served) << c.flg << " & " << c.mask;
}

namespace {
class ScreensPopupFrameTest : public MainSceneFixture {
  protected:
    int depth(const rt::DisplayObject* o) { return scene()->getChildIndex(o); }
    int popMarker() { return depth(scene()->layerPopDummy); }
    void tapControl(Popup& pop, const std::string& name) { stagewalk::tap(pop.control(name)); }
};
}  // namespace

TEST_F(ScreensPopupFrameTest, APopupOpensRestsClosesAndIsReleasedTheStepAfterItsLastFrame) {
    scene()->openDougaMissPop();
    std::shared_ptr<DougaMissPop> pop = scene()->popups().held<DougaMissPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(depth(pop.get()), popMarker() - 1) << "just below the popup marker";
    EXPECT_EQ(pop->stat, 1);
    EXPECT_TRUE(pop->visible());
    EXPECT_DOUBLE_EQ(pop->x(), 0);
    step(3);
    EXPECT_LT(pop->currentFrame(), Popup::OPEN_STOP);
    // A press during the opening acts at once.
    tapControl(*pop, "closeButton");
    step(2);
    EXPECT_GE(pop->currentFrame(), Popup::CLOSE_FROM);
    // During the closing no control takes a touch.
    EXPECT_FALSE(pop->mc->mouseChildren());
    tapControl(*pop, "closeButton");
    step();
    EXPECT_EQ(pop->onButtonFlg, 0);
    while (pop->stat > 0) step();
    EXPECT_EQ(pop->currentFrame(), Popup::LAST_FRAME);
    EXPECT_FALSE(pop->visible()) << "hidden in the frame of its last frame";
    EXPECT_EQ(scene()->popups().held<DougaMissPop>(), pop) << "and released only in the next step";
    step();
    EXPECT_FALSE(scene()->popups().has<DougaMissPop>());
    EXPECT_EQ(pop->parent(), nullptr);
    EXPECT_EQ(pop->mc, nullptr);
    pop->_delete();  // a second release does no harm
    EXPECT_TRUE(pop->isDeleted());
}

TEST_F(ScreensPopupFrameTest, APopupRestsOpenAtItsOpenStopWithItsControlsLive) {
    scene()->openDougaMissPop();
    auto pop = scene()->popups().held<DougaMissPop>();
    step(20);
    EXPECT_EQ(pop->currentFrame(), Popup::OPEN_STOP);
    EXPECT_EQ(pop->stat, 1);
    EXPECT_TRUE(pop->control("closeButton")->mouseEnabled());
    tapControl(*pop, "closeButton");
    step(2);
    EXPECT_EQ(pop->currentFrame(), Popup::CLOSE_FROM + 1);
}

TEST_F(ScreensPopupFrameTest, AnOccupiedFieldOpensNothingAndOrphansNothing) {
    MainScene* s = scene();
    ASSERT_NE(s->popups().open<KonaKaifukuPop>(), nullptr);
    std::shared_ptr<KonaKaifukuPop> first = s->popups().held<KonaKaifukuPop>();
    const int children = s->numChildren();
    EXPECT_EQ(s->popups().open<KonaKaifukuPop>(), nullptr);
    EXPECT_EQ(s->popups().held<KonaKaifukuPop>(), first);
    EXPECT_EQ(s->numChildren(), children);
    // The one there is still stepped and served.
    step(12);
    EXPECT_EQ(first->currentFrame(), Popup::OPEN_STOP);
    tapControl(*first, "closeButton");
    for (int i = 0; i < 20 && s->popups().get<KonaKaifukuPop>(); ++i) step();
    EXPECT_FALSE(s->popups().has<KonaKaifukuPop>());
    EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(ScreensPopupFrameTest, APopupOpenedFromAnotherLiesAboveItAndTheFirstStaysOpen) {
    MainScene* s = scene();
    s->popups().open<KonaKaifukuPop>();
    step(12);
    tapControl(*s->popups().get<KonaKaifukuPop>(), "dougaButton");
    step();
    ASSERT_TRUE(s->popups().has<KonaKaifukuDougaKakuninPop>());
    EXPECT_GT(depth(s->popups().get<KonaKaifukuDougaKakuninPop>()),
              depth(s->popups().get<KonaKaifukuPop>()));
    EXPECT_LT(depth(s->popups().get<KonaKaifukuDougaKakuninPop>()), popMarker());
    EXPECT_EQ(s->popups().get<KonaKaifukuPop>()->stat, 1);
    // Closing the offer leaves the refill popup open.
    step(12);
    tapControl(*s->popups().get<KonaKaifukuDougaKakuninPop>(), "closeButton");
    for (int i = 0; i < 20 && s->popups().get<KonaKaifukuDougaKakuninPop>(); ++i) step();
    EXPECT_FALSE(s->popups().has<KonaKaifukuDougaKakuninPop>());
    EXPECT_EQ(s->popups().get<KonaKaifukuPop>()->currentFrame(), Popup::OPEN_STOP);
}

TEST_F(ScreensPopupFrameTest, TwoControlsInOneFrameGiveTheLowerOnesActionOnly) {
    MainScene* s = scene();
    s->popups().open<GachaDougaPop>();
    auto pop = s->popups().held<GachaDougaPop>();
    step(12);
    // Spin now (bit 1) and close (bit 4) land in one frame: the spin is granted.
    pop->onButtonFlg |= GachaDougaPop::BTN_CLOSE | GachaDougaPop::BTN_MAWASU;
    step();
    EXPECT_EQ(sm()->gachaFlg, 1);
    EXPECT_EQ(pop->onButtonFlg, 0);
    EXPECT_GE(pop->currentFrame(), Popup::CLOSE_FROM);
}

TEST_F(ScreensPopupFrameTest, TheVideoFailedNoticeIsOneInstanceBroughtToTheTopAndStaysClosable) {
    MainScene* s = scene();
    s->openDougaMissPop();
    auto notice = s->popups().held<DougaMissPop>();
    step(12);
    tapControl(*notice, "closeButton");
    step(4);
    ASSERT_GE(notice->currentFrame(), Popup::CLOSE_FROM);
    // Another popup opens over it while it closes.
    s->popups().open<KonaKaifukuPop>();
    EXPECT_GT(depth(s->popups().get<KonaKaifukuPop>()), depth(notice.get()));
    // A second bad result while it closes starts the same notice again, on top.
    s->openDougaMissPop();
    EXPECT_EQ(s->popups().held<DougaMissPop>(), notice);
    EXPECT_EQ(notice->currentFrame(), 3);
    EXPECT_EQ(depth(notice.get()), popMarker() - 1);
    EXPECT_GT(depth(notice.get()), depth(s->popups().get<KonaKaifukuPop>()));
    step(12);
    EXPECT_EQ(notice->currentFrame(), Popup::OPEN_STOP);
    tapControl(*notice, "closeButton");
    step(2);
    EXPECT_GE(notice->currentFrame(), Popup::CLOSE_FROM) << "its close control works again";
    for (int i = 0; i < 20 && s->popups().get<DougaMissPop>(); ++i) step();
    EXPECT_FALSE(s->popups().has<DougaMissPop>());
    // The next bad result makes a new one.
    s->openDougaMissPop();
    EXPECT_NE(s->popups().held<DougaMissPop>(), notice);
}
