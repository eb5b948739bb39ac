/*
 * Plays the scene curtain frame by frame and pins the protocol its users rely on: a fade-out
 * starts at frame 2 and reports full cover at 10, a held curtain waits at 11, and a fade-in runs
 * on to 18, where the curtain leaves the display. Tests that play a fade first add the curtain to
 * the fixture's layer, then advance it with step().
 */
#include "support/AppFixture.h"

namespace {

class AppCurtainTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Left without a parent, because one test checks that a fresh curtain is off the display.
        curtain = rt::make<Loading>();
        layer = rt::make<rt::Sprite>();
        rt::Runtime::get().stage().addChild(layer);
    }
    std::shared_ptr<Loading> curtain;
    std::shared_ptr<rt::Sprite> layer;
};

TEST_F(AppCurtainTest, FreshCurtainIsHiddenOffScreenAndOffTheDisplay) {
    EXPECT_EQ(curtain->currentFrame(), 1);
    EXPECT_FALSE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), -3000);
    EXPECT_FALSE(curtain->isShown());
}

TEST_F(AppCurtainTest, FrameTestsFollowTheProtocol) {
    struct Case {
        int frame;
        bool fadingOut, finishedOut, fadingIn, finishedIn;
    };
    // Frames 11, 12 and 17 answer no to all four questions, so code that polls for full cover has
    // to catch frame 10 and hold the curtain from there.
    const Case cases[] = {
        {1, true, false, false, false},   {2, true, false, false, false},
        {9, true, false, false, false},   {10, false, true, false, false},
        {11, false, false, false, false}, {12, false, false, false, false},
        {13, false, false, true, false},  {16, false, false, true, false},
        {17, false, false, false, false}, {18, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        curtain->gotoAndStop(c.frame);
        EXPECT_EQ(curtain->isFadingOut(), c.fadingOut);
        EXPECT_EQ(curtain->isFinishedFadeOut(), c.finishedOut);
        EXPECT_EQ(curtain->isFadingIn(), c.fadingIn);
        EXPECT_EQ(curtain->isFinishedFadeIn(), c.finishedIn);
    }
}

TEST_F(AppCurtainTest, UnheldCurtainPlaysStraightThroughAndRemovesItself) {
    layer->addChild(curtain);
    curtain->startFadeOut();
    EXPECT_TRUE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), 320);
    EXPECT_DOUBLE_EQ(curtain->y(), 560);
    std::vector<int> frames;
    // startFadeOut() leaves the curtain on frame 2, so the first step shows 3 and the 16th shows
    // 18. The 17th proves that it does not run past the end.
    for (int i = 0; i < 17; ++i) {
        step();
        frames.push_back(curtain->currentFrame());
    }
    EXPECT_EQ(frames.front(), 3);
    EXPECT_EQ(frames[15], 18);
    EXPECT_EQ(frames.back(), 18) << "stops at 18";
    EXPECT_FALSE(curtain->isShown());
}

TEST_F(AppCurtainTest, FadeInCallbackRunsOncePerFadeInOnTheFrameTheCurtainReaches18) {
    // Held for a number of frames at 11, then faded in: the callback comes 7 frames later.
    for (int hold : {0, 1, 5}) {
        SCOPED_TRACE(hold);
        // The curtain took itself off the display at the end of the previous round, so each round
        // adds it again.
        layer->addChild(curtain);
        curtain->startFadeOut();
        step(8);
        ASSERT_TRUE(curtain->isFinishedFadeOut());
        curtain->keepFadeOut();
        for (int i = 0; i < hold; ++i) {
            step();
            curtain->keepFadeOut();
        }
        int calls = 0, calledAt = -1;
        curtain->startFadeIn([&] {
            ++calls;
            calledAt = curtain->currentFrame();
        });
        // Six steps from 11 reach 17, one short of the end, whatever the hold was.
        step(6);
        EXPECT_EQ(calls, 0);
        step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(calledAt, 18);
        step(5);
        EXPECT_EQ(calls, 1) << "exactly once";
        EXPECT_FALSE(curtain->isShown());
    }
}

TEST_F(AppCurtainTest, NewFadeOutWhileHeldPlaysTheFadeOutAgain) {
    layer->addChild(curtain);
    curtain->startFadeOut();
    step(8);
    curtain->keepFadeOut();
    step(3);
    EXPECT_EQ(curtain->currentFrame(), 11);
    // Goes back to frame 2 instead of going on from 11, so full cover takes the whole 8 steps
    // again.
    curtain->startFadeOut();
    EXPECT_EQ(curtain->currentFrame(), 2);
    step(8);
    EXPECT_TRUE(curtain->isFinishedFadeOut());
}

TEST_F(AppCurtainTest, InnerViewShowsLoadingOrTheAdNotice) {
    auto* inner = curtain->child<rt::Clip>("_in");
    ASSERT_NE(inner, nullptr);
    curtain->changeToPreInter();
    EXPECT_EQ(inner->currentFrame(), 2);
    curtain->changeToLoading();
    EXPECT_EQ(inner->currentFrame(), 1);
    curtain->changeToShowInterNow();
    EXPECT_EQ(inner->currentFrame(), 2);
    EXPECT_FALSE(inner->isPlaying());

    // A curtain whose inner view was never set up ignores the view changes.
    auto bare = rt::make<BaseLoading>("Loading");
    auto* bareInner = bare->child<rt::Clip>("_in");
    ASSERT_NE(bareInner, nullptr);
    bare->changeToPreInter();
    bare->changeToShowInterNow();
    EXPECT_EQ(bareInner->currentFrame(), 1);
}

}  // namespace
