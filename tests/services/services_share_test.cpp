// The share sheet service on the real root: on a phone profile the game is suspended while
// the sheet is up and resumes at its close, whatever the player chose; a sheet that cannot
// open ends the suspension at once; the desktop has no sheet and suspends nothing.
#include "runtime/platform/ShareSheet.h"
#include "services/MyShare.h"
#include "support/AppFixture.h"
#include "ui/SysUtil.h"

namespace {
class ServicesShareTest : public AppFixture {
  protected:
    void bootOn(const rt::DeviceProfile& profile) {
        useProfile(profile);
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        fps = rt::Runtime::get().stage().frameRate();
        ASSERT_GT(fps, 0);
    }
    rt::ShareSheet& sheet() { return MainShori::instance()->share->sheet(); }
    int frameRate() { return rt::Runtime::get().stage().frameRate(); }
    int fps = 0;
};
}  // namespace

TEST_F(ServicesShareTest, TheDesktopHasNoSheetAndSuspendsNothing) {
    bootOn(rt::DeviceProfile::desktop());
    EXPECT_TRUE(logged("[MyShare] MyShare ver. 1.0.2"));
    EXPECT_TRUE(logged("[MyShare] この端末はサポートされていません。"));
    EXPECT_FALSE(MainShori::instance()->share->isSupported());
    lines.clear();
    SysUtil::openShare("揚げたよ！");
    EXPECT_EQ(lines, std::vector<std::string>{"[MyShare] この端末はサポートされていません。"});
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_EQ(frameRate(), fps);
    EXPECT_TRUE(sheet().shares.empty());
}

TEST_F(ServicesShareTest, EveryChoiceEndsTheSuspensionOnlyWhenTheSheetCloses) {
    bootOn(rt::DeviceProfile::ios());
    EXPECT_TRUE(MainShori::instance()->share->isSupported());
    sheet().autoDismissMs = 0;
    rt::DisplayObject* title = sc()->getStartScene();
    for (const std::string& outcome : {rt::ShareSheetEvent::COMPLETE, rt::ShareSheetEvent::CANCEL,
                                       rt::ShareSheetEvent::FAILED}) {
        SCOPED_TRACE(outcome);
        lines.clear();
        SysUtil::openShare("揚げたよ！");
        EXPECT_EQ(root->chudanFlg, 1);
        EXPECT_EQ(frameRate(), 0);
        // The player leaves and comes back much later: a resume of the player's own is
        // ignored while the sheet holds the game, and no reboot follows.
        platformEvent(rt::Event::DEACTIVATE);
        advanceClock(20 * 60);
        platformEvent(rt::Event::ACTIVATE);
        EXPECT_EQ(root->chudanFlg, 1);
        sheet().finish(outcome, "com.example.share", outcome == "failed" ? "denied" : "");
        EXPECT_TRUE(
            logged("[MyShare] シェア結果 type: " + outcome +
                   " activity: com.example.share error: " + (outcome == "failed" ? "denied" : "")));
        EXPECT_TRUE(logged("[MyShare] シェア終了 type: close"));
        EXPECT_EQ(root->chudanFlg, 0);
        EXPECT_EQ(frameRate(), fps);
        step(3);
        EXPECT_EQ(sc()->getStartScene(), title) << "no reboot to a new title";
        EXPECT_FALSE(ad()->isShownInterAdMC()) << "no resume interstitial";
    }
}

TEST_F(ServicesShareTest, ASheetThatCannotOpenEndsTheSuspensionAtOnce) {
    bootOn(rt::DeviceProfile::ios());
    sheet().failNextOpen = "no activity";
    SysUtil::openShare("揚げたよ！");
    EXPECT_TRUE(logged("[MyShare] <ERROR> toShare でERROR発生"));
    EXPECT_TRUE(logged("[MyShare] <ERROR> no activity"));
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_EQ(frameRate(), fps);
    EXPECT_TRUE(sheet().shares.empty());
    // The next share opens as usual.
    SysUtil::openShare("揚げたよ！");
    EXPECT_EQ(root->chudanFlg, 1);
}

TEST_F(ServicesShareTest, AnUnheldSheetIsSwipedAwayAfterItsTime) {
    bootOn(rt::DeviceProfile::ios());
    SysUtil::openShare("揚げたよ！");
    ASSERT_EQ(root->chudanFlg, 1);
    advanceClock(1);
    EXPECT_EQ(root->chudanFlg, 1);
    advanceClock(1.5);
    EXPECT_TRUE(logged("[MyShare] シェア結果 type: cancel activity:  error: "));
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_FALSE(sheet().isOpen());
}
