// The menu from the HUD in the real game: the three tracks, the music and effect switches, the
// how-to pages, the store-review prompt's chain and, in a testers' build, the log scene.
#include <string>

#include "runtime/net/OpenUrl.h"
#include "scene/LogScene.h"
#include "scene/MainScene.h"
#include "screens/AsobikataPop.h"
#include "screens/LogScrollContent.h"
#include "screens/MenuPop.h"
#include "screens/ReviewPop1.h"
#include "screens/ReviewPop2.h"
#include "screens/ReviewPop3.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"

namespace {
using SM = StatusManager;

// Plays the menu and the popups behind it inside the test process, stepping the scene frame by
// frame. The helpers tap a control's touch area as a finger would, then step, and a popup is first
// brought to its resting frame before it is used. Results are read from the live objects: the
// status manager's fields, the sound manager's channels, the popup list and the record of opened
// addresses. The last test needs no scene and checks the log's estimate as a plain function.
class ScreensMenuTest : public MainSceneFixture {
  protected:
    void TearDown() override {
        // The flag is static, so a value left true would turn the next test in this process into a
        // testers' build.
        StatusManager::TEST_FLG = false;
        MainSceneFixture::TearDown();
    }
    MySoundManager& sound() { return *root->soundMaster->sm; }
    // The menu opened by its HUD button, at rest.
    MenuPop& openMenu() {
        // The tap is only acted on when a frame runs, hence the step before the popup is looked
        // for.
        stagewalk::tap(stagewalk::find(scene()->header, "menuButton/dummy"));
        step();
        EXPECT_TRUE(scene()->popups().has<MenuPop>());
        settle(*scene()->popups().get<MenuPop>());
        return *scene()->popups().get<MenuPop>();
    }
    // Steps until the popup's timeline reaches the frame where its opening stops. It returns
    // nothing because ASSERT requires that, and a failure here leaves only this helper: the
    // calling test runs on.
    void settle(Popup& pop) {
        ASSERT_GT(stepUntil([&] { return pop.currentFrame() == pop.frames().openStop; }), 0);
    }
    // A finger's press on a popup's control, then one frame.
    void press(Popup& pop, const std::string& control) {
        // The tap goes to the control's "dummy" child, not to the control itself.
        stagewalk::tap(stagewalk::find(pop.control(control), "dummy"));
        step();
    }
    std::string textOf(Popup& pop, const std::string& name) { return pop.text(name)->text(); }
};

TEST_F(ScreensMenuTest, TheTracksWrapBothWaysAndEachStartsAtOnce) {
    // Numbered from 0, so 2 is the last of the three tracks and the first press of "next" already
    // has to wrap.
    sm()->bgmNo = 2;
    MenuPop& menu = openMenu();
    EXPECT_EQ(textOf(menu, "bgmNameText"), "3.PELMORA3");
    EXPECT_EQ(sound().currentBGM, "bgm_main3");
    const struct {
        const char* control;
        int bgmNo;
        const char* name;
    } presses[] = {{"soundNextButton", 0, "1.PELMORA"},
                   {"soundNextButton", 1, "2.PELMORA2"},
                   {"soundPrevButton", 0, "1.PELMORA"},
                   {"soundPrevButton", 2, "3.PELMORA3"}};
    // Each press starts from the track the one before left: next goes 2 to 0 to 1, then previous
    // goes 1 to 0 and wraps to 2. Reordering the rows changes the expected values.
    for (const auto& p : presses) {
        SCOPED_TRACE(std::string(p.control) + " to " + p.name);
        press(menu, p.control);
        EXPECT_EQ(sm()->bgmNo, p.bgmNo);
        EXPECT_EQ(textOf(menu, "bgmNameText"), p.name);
        // Clip frames and track names count from 1, bgmNo from 0: track 2 shows frame 3 and plays
        // bgm_main3.
        EXPECT_EQ(menu.control("cdImage")->currentFrame(), p.bgmNo + 1);
        EXPECT_EQ(sound().currentBGM, "bgm_main" + std::to_string(p.bgmNo + 1));
    }
    EXPECT_TRUE(scene()->popups().has<MenuPop>()) << "the menu stays open";
}

TEST_F(ScreensMenuTest, TheMusicSwitchMutesTheTrackWithoutStoppingItAndTheEffectsSwitchAlike) {
    MenuPop& menu = openMenu();
    const std::string track = sound().currentBGM;
    ASSERT_FALSE(track.empty());
    // Looks the channel up afresh at each use, so the checks see whatever channel the track has at
    // that moment.
    auto channel = [&] { return sound().mySoundBGMArr.at(track)->soundChannel(); };
    ASSERT_NE(channel(), nullptr);
    // Taken before muting, as the mark the position must have passed later.
    const double playedFrom = channel()->position();
    press(menu, "soundOnOffButtonBGM");
    // The field is a "no sound" mark: 1 is muted and 0 is heard, the reverse of the switch's look.
    EXPECT_EQ(sm()->soundNgBGM, 1);
    EXPECT_EQ(menu.control("soundOnOffButtonBGM")->currentFrame(), MenuPop::SWITCH_OFF);
    // Gives the track time to move on, so that a paused one would be told from a muted one by its
    // position.
    step(30);
    EXPECT_EQ(sound().currentBGM, track) << "still the same track";
    ASSERT_NE(channel(), nullptr) << "playing on";
    EXPECT_DOUBLE_EQ(channel()->volume(), 0);
    EXPECT_GT(channel()->position(), playedFrom);
    press(menu, "soundOnOffButtonBGM");
    EXPECT_EQ(sm()->soundNgBGM, 0);
    EXPECT_EQ(menu.control("soundOnOffButtonBGM")->currentFrame(), MenuPop::SWITCH_ON);
    EXPECT_GT(channel()->volume(), 0);

    // Both switches start from sound on, so the first press mutes and the second restores.
    press(menu, "soundOnOffButtonSE");
    EXPECT_EQ(sm()->soundNgSE, 1);
    EXPECT_EQ(menu.control("soundOnOffButtonSE")->currentFrame(), MenuPop::SWITCH_OFF);
    press(menu, "soundOnOffButtonSE");
    EXPECT_EQ(sm()->soundNgSE, 0);
}

TEST_F(ScreensMenuTest, TheHowToPagesOfferOnlyTheWaysThatLeadSomewhere) {
    MenuPop& menu = openMenu();
    press(menu, "asobikataButton");
    ASSERT_TRUE(scene()->popups().has<AsobikataPop>());
    AsobikataPop& help = *scene()->popups().get<AsobikataPop>();
    settle(help);
    EXPECT_TRUE(scene()->popups().has<MenuPop>()) << "the menu stays under it";
    const int pages = help.pageCount();
    // Three pages are the least that include a middle one, where both buttons must show.
    ASSERT_GE(pages, 3);
    // Pages count from 1. "Previous" is hidden on the first and "next" on the last, so the loop
    // presses "next" on every page but the last and ends there.
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(help.pageNo, page);
        EXPECT_EQ(help.control("prevButton")->visible(), page > 1);
        EXPECT_EQ(help.control("nextButton")->visible(), page < pages);
        if (page == 2) shootStage("menu_asobikata_page2");
        if (page < pages) press(help, "nextButton");
    }
    press(help, "prevButton");
    EXPECT_EQ(help.pageNo, pages - 1);
    press(help, "closeButton");
    // The popup stays in the list while its closing plays, so its absence has to be waited for.
    ASSERT_GT(stepUntil([&] { return !scene()->popups().has<AsobikataPop>(); }), 0);
}

TEST_F(ScreensMenuTest, TheReviewPromptLeadsToItsLastCardAndOnlyOneAnswerOpensTheStore) {
    root->domain = "app.example.invalid";
    // Only the first button followed by the second popup's second button opens the store. Any
    // other row must reach the last card with nothing opened.
    const struct {
        const char* firstAnswer;
        const char* secondAnswer;  // none: straight to the last card
        bool store;
    } cases[] = {{"reviewButton1", "reviewButton2", true},
                 {"reviewButton1", "reviewButton1", false},
                 {"reviewButton2", nullptr, false},
                 {"reviewButton3", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstAnswer) + " " + (c.secondAnswer ? c.secondAnswer : ""));
        // The record of opened addresses builds up over the process, so each case starts it empty
        // for the count to be its own.
        rt::OpenUrl::clearOpened();
        MainScene* s = scene();
        s->openReviewPop1();
        ASSERT_TRUE(s->popups().has<ReviewPop1>());
        settle(*s->popups().get<ReviewPop1>());
        press(*s->popups().get<ReviewPop1>(), c.firstAnswer);
        // Without a second answer ReviewPop2 is passed over and the last card must already be up
        // after the first press.
        if (c.secondAnswer) {
            ASSERT_TRUE(s->popups().has<ReviewPop2>());
            settle(*s->popups().get<ReviewPop2>());
            press(*s->popups().get<ReviewPop2>(), c.secondAnswer);
        }
        ASSERT_TRUE(s->popups().has<ReviewPop3>()) << "the last card";
        EXPECT_EQ(rt::OpenUrl::opened().size(), c.store ? 1u : 0u);
        settle(*s->popups().get<ReviewPop3>());
        press(*s->popups().get<ReviewPop3>(), "closeButton");
        // All three must be gone before the next case opens the first one again, or a leftover
        // could pass for the new one.
        ASSERT_GT(stepUntil([&] {
                      return !s->popups().has<ReviewPop1>() && !s->popups().has<ReviewPop2>() &&
                             !s->popups().has<ReviewPop3>();
                  }),
                  0);
    }
}

TEST_F(ScreensMenuTest, ThePlayersReviewButtonOpensTheStoreAndTheTestersSavesAndShowsTheLog) {
    root->domain = "app.example.invalid";
    rt::OpenUrl::clearOpened();
    press(openMenu(), "reviewButton");
    EXPECT_EQ(rt::OpenUrl::opened().size(), 1u);
    EXPECT_TRUE(scene()->popups().has<MenuPop>()) << "the menu stays";

    // Switched while the menu is open, so the same popup's button now takes the testers' way.
    StatusManager::TEST_FLG = true;
    sm()->logRewardKisekaeNum = 1;
    sm()->logInterNum = 2;
    sm()->addLog("NEW天ぷら", 2);
    sm()->addLog("天ぷら購入", 2);
    // The list keeps a placeholder at index 0, so the number of entries is one less than its size,
    // and also the index of the last one.
    const int entries = static_cast<int>(sm()->logEvent.size()) - 1;
    press(*scene()->popups().get<MenuPop>(), "reviewButton");
    ASSERT_GT(stepUntil([&] { return startedName() == LogScene::SCENE_NAME; }), 0);
    // The test never saves by itself, so finding the count in the stored data shows that the
    // button did.
    EXPECT_EQ(root->so->data.get("logInterNum").toInt(), 2) << "saved on the way";
    auto* log = dynamic_cast<LogScene*>(sc()->getStartScene());
    ASSERT_NE(log, nullptr);
    step(30);  // the curtain opens
    auto text = [&](const std::string& path) {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(log, path));
        return t ? t->text() : std::string("(none)");
    };
    EXPECT_EQ(text("mc/rewardCpmText"), "1800円");
    EXPECT_EQ(text("mc/interCpmText"), "1200円");
    EXPECT_EQ(text("mc/rewardNumText"), "1回");
    EXPECT_EQ(text("mc/interNumText"), "2回");
    // One reward view at 1800 per thousand is 1.8 and two of the others at 1200 per thousand are
    // 2.4, together 4.2.
    EXPECT_EQ(text("mc/ltvText"), "4.2円");
    // Rows keep the log's own indexes. Slot 0 stays null for the placeholder, and the last slot
    // holds the entry added last.
    ASSERT_EQ(static_cast<int>(log->contentList.size()), entries + 1);
    EXPECT_EQ(log->contentList[0], nullptr);
    EXPECT_EQ(log->contentList[entries]->eventText()->text(), "天ぷら購入");
    shootStage("log_scene");
    auto* closeArea = stagewalk::find(log, "mc/closeButton/dummy");
    ASSERT_NE(closeArea, nullptr);
    stagewalk::tap(closeArea);
    ASSERT_GT(stepUntil([&] { return startedName() == MainScene::SCENE_NAME; }), 0);
}

// A view is worth 1.8 or 1.2, so 3 and 2 views give 5.4 + 2.4 = 7.8. Whole results carry no
// decimal point, as in "3" for one of each, and the text comes without the currency sign.
TEST(ScreensLogSceneTest, TheEstimateIsTheShortestDecimalOfTheViewsPrices) {
    const struct {
        int rewards, inters;
        const char* yen;
    } cases[] = {{0, 0, "0"},          {1, 0, "1.8"}, {0, 1, "1.2"}, {3, 2, "7.8"},
                 {1000, 1000, "3000"}, {1, 1, "3"},   {7, 0, "12.6"}};
    for (const auto& c : cases)
        EXPECT_EQ(LogScene::ltvText(c.rewards, c.inters), c.yen) << c.rewards << " " << c.inters;
}

}  // namespace
