// The story's scripts in the real game: the episodes after their record cards with their gifts
// and music, the ending with the golden outfit and the certificate, replays from the episode
// list, and window taps that only ever move the script that runs.
#include <string>

#include "clips/CompleteEnsyutsu.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/TutorialMessage.h"
#include "clips/TutorialSelectButtonMC.h"
#include "clips/TutorialYubi3.h"
#include "clips/WhiteOut.h"
#include "scene/MainScene.h"
#include "screens/AsobikataPop.h"
#include "screens/EpPop.h"
#include "screens/MenuPop.h"
#include "screens/ReshipiPop.h"
#include "screens/ZadizozirPresentPop.h"
#include "state/TutorialScripts.h"
#include "state/store/BaseSharedObject.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"

namespace {
using SM = StatusManager;
using Scripts = TutorialScripts;

// Drives the story scripts frame by frame in one process. A script is named by its id: its counter
// holds the step it stands at, its bit in tutorialFlg says it was seen, and its row table gives
// the number of taps the tests expect. An ASSERT that fails inside a void helper leaves just that
// helper, and the calling test runs on.
class SceneTutorialStoryTest : public MainSceneFixture {
  protected:
    // Hands back the sound manager's own string, not a copy, so call it again after stepping
    // instead of keeping an old value to compare with.
    const std::string& music() { return root->soundMaster->sm->currentBGM; }
    // The step a script stands at.
    int stepOf(int id) { return Scripts::counters(*sm(), id).event; }

    // The record card of a level, played until its close button is in, then closed.
    void recordCard(int level) {
        MainScene* s = scene();
        auto* card = s->openStaged(s->newTenpuraEnsyutsu, s->layerEnsyutsuDummy, level);
        ASSERT_NE(card, nullptr);
        ASSERT_GT(stepUntil([&] { return card->currentFrame() == card->frames().openStop; }), 0);
        // The close goes in as a button bit, not as a tap on the stage. It is set after openStop,
        // when the button is in, and the wait ends when the scene has let go of the card.
        card->onButtonFlg |= NewTenpuraEnsyutsu::BTN_CLOSE;
        ASSERT_GT(stepUntil([&] { return !s->newTenpuraEnsyutsu; }), 0);
    }
    // Taps the window on until the script has ended; the taps it took.
    int tapThrough(int id, const std::function<void()>& eachTap = {}) {
        int taps = 0;
        // The tap stands last in the condition, so none is sent once the script is back at step 0
        // or the cap of 100 is reached. The cap keeps a stuck script from looping for ever; its
        // count then fails the caller's comparison with the row count.
        while (stepOf(id) > 0 && taps < 100 && tapTutorial()) {
            ++taps;
            // Also runs after the tap that ends the script, so a callback can read step 0 and must
            // allow for it.
            if (eachTap) eachTap();
        }
        return taps;
    }
    // Waits for the popup to reach its open frame, taps the control's "dummy" child, then steps
    // once so that the press has taken effect when the caller looks.
    void pressMenuControl(Popup& pop, const std::string& name) {
        ASSERT_GT(stepUntil([&] { return pop.currentFrame() == pop.frames().openStop; }), 0);
        stagewalk::tap(stagewalk::find(pop.control(name), "dummy"));
        step();
    }
};

TEST_F(SceneTutorialStoryTest, EachEpisodeGivesItsItemAtOncePlaysAfterItsCardAndGivesTheMusicBack) {
    // Level is the record that brings the episode, item the index of its gift in kisekaeItems1 and
    // in the notice flags: a record of 50 brings EP3 and item 27.
    const struct {
        int id, level, item;
    } episodes[] = {{Scripts::EP1, 10, 25},
                    {Scripts::EP2, 30, 26},
                    {Scripts::EP3, 50, 27},
                    {Scripts::EP4, 100, 28},
                    {Scripts::EP5, 150, 29}};
    for (const auto& e : episodes) {
        SCOPED_TRACE(e.level);
        // Clears this episode's bit alone. The earlier passes have set theirs again by playing to
        // the end, so raising the record from 10 to 30 brings EP2 without EP1 starting over.
        sm()->tutorialFlg &= ~Scripts::bit(e.id);
        sm()->tenpuraMaxLevel = e.level;
        step(3);
        // In these lists 1 means owned and 2 means worn, so the gift arrives without being put on.
        EXPECT_EQ(sm()->kisekaeItems1[e.item], 1) << "given before the card";
        EXPECT_EQ(sm()->kisekaeItems1NoticeFlg[e.item], 1);
        EXPECT_EQ(scene()->tutorialMessage, nullptr);
        // rfind with position 0 is a prefix test: it gives 0 for a name that begins with bgm_main,
        // whatever follows, and npos otherwise.
        EXPECT_EQ(music().rfind("bgm_main", 0), 0u);
        recordCard(e.level);
        step(2);
        ASSERT_NE(scene()->tutorialMessage, nullptr);
        EXPECT_EQ(music(), "bgm_ep");
        EXPECT_EQ(tapThrough(e.id,
                             [&] {
                                 // The row with the episode's first picture, fully written.
                                 if (e.id != Scripts::EP1 || stepOf(e.id) != 7) return;
                                 stepUntil([&] { return scene()->tutorialMessage->getNextOK(); });
                                 shootStage("tutorial_episode1");
                             }),
                  static_cast<int>(Scripts::rows(e.id).size()));
        EXPECT_TRUE(sm()->tutorialFlg & Scripts::bit(e.id));
        EXPECT_EQ(music().rfind("bgm_main", 0), 0u) << "the main music again";
        // The window must be gone before the next pass, which expects no message while its own
        // card has yet to play.
        ASSERT_GT(stepUntil([&] { return !scene()->tutorialMessage; }), 0) << "the window closes";
    }
    for (const auto& e : episodes) EXPECT_EQ(sm()->kisekaeItems1[e.item], 1);
}

TEST_F(SceneTutorialStoryTest, TheEpisodeListReplaysWhatWasSeenWithoutAGiftOverTheOpenList) {
    // Takes the gift away first; otherwise a replay that wrongly gave it again would leave the
    // same 1 behind and go unnoticed.
    sm()->kisekaeItems1[25] = 0;
    MainScene* s = scene();
    stagewalk::tap(stagewalk::find(s->header, "menuButton/dummy"));
    step();
    ASSERT_TRUE(s->popups().has<MenuPop>());
    pressMenuControl(*s->popups().get<MenuPop>(), "epButton");
    ASSERT_TRUE(s->popups().has<EpPop>());
    EpPop& list = *s->popups().get<EpPop>();
    for (const auto& e : EpPop::episodes())
        EXPECT_TRUE(list.control(e.button)->visible()) << e.button;
    pressMenuControl(list, "ep1Button");
    // A replay has its own flag beside the seen bit. The flag drops when the script ends, while
    // the seen bit stays set throughout.
    EXPECT_TRUE(sm()->tutorialEp1EpFlg);
    step(3);
    ASSERT_NE(s->tutorialMessage, nullptr) << "at once: no card to wait for";
    EXPECT_TRUE(s->popups().has<EpPop>()) << "the list stays open";
    // Among siblings the higher child index is drawn in front, so the window lies over the list
    // that stays open.
    EXPECT_GT(s->getChildIndex(s->tutorialMessage.get()),
              s->getChildIndex(s->popups().get<EpPop>()));
    EXPECT_EQ(music(), "bgm_ep");
    EXPECT_EQ(tapThrough(Scripts::EP1), static_cast<int>(Scripts::rows(Scripts::EP1).size()));
    EXPECT_FALSE(sm()->tutorialEp1EpFlg);
    EXPECT_TRUE(sm()->tutorialFlg & SM::TUTORIAL_EP1);
    EXPECT_EQ(sm()->kisekaeItems1[25], 0) << "a replay gives nothing";
}

TEST_F(SceneTutorialStoryTest, TheEpisodeListShowsOnlyWhatWasSeenAndCentresALoneButton) {
    const struct {
        int seen;
        double openingX;
    } cases[] = {{SM::TUTORIAL_OPENING, EpPop::LONE_X},
                 {SM::TUTORIAL_OPENING | SM::TUTORIAL_EP1, EpPop::LEFT_X}};
    // With the opening alone seen, its button stands at LONE_X and ep1Button is hidden; with
    // episode 1 added, the opening moves to LEFT_X and ep1Button shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        // Replaces the whole mask instead of adding to it, so a story bit not named here counts as
        // unseen, the ending's among them.
        sm()->tutorialFlg = c.seen | SM::TUTORIAL_MISSION;
        MainScene* s = scene();
        EpPop* list = s->popups().open<EpPop>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->control("openingButton")->visible());
        EXPECT_DOUBLE_EQ(list->control("openingButton")->x(), c.openingX);
        EXPECT_EQ(list->control("ep1Button")->visible(), (c.seen & SM::TUTORIAL_EP1) != 0);
        EXPECT_FALSE(list->control("endingButton")->visible());
        EXPECT_TRUE(list->control("closeButton")->visible());
        list->close();
        // Waits until the list has left the scene, so that the next case opens a new one under its
        // own flags.
        ASSERT_GT(stepUntil([&] { return !s->popups().has<EpPop>(); }), 0);
    }
}

TEST_F(SceneTutorialStoryTest, TheEndingDressesTheRadishInGoldAndEndsWithTheCertificateThatSaves) {
    // Puts on one item in each of two lists, neither part of the golden outfit, to show that the
    // change takes off what was worn but keeps it owned: 2 becomes 1.
    sm()->kisekaeItems1[3] = 2;
    sm()->kisekaeItems2[5] = 2;
    sm()->tutorialFlg &= ~SM::TUTORIAL_ENDING;
    sm()->tenpuraMaxLevel = SM::TENPURA_LEVEL_MAX;
    // The card of level 200 is on its way: the outfit changes at once, the script waits.
    MainScene* s = scene();
    // The card has to be there before the first step. At the top record with no card showing or
    // coming, the ending would start at once and the check for no message would fail.
    auto* card = s->openStaged(s->newTenpuraEnsyutsu, s->layerEnsyutsuDummy, 200);
    ASSERT_NE(card, nullptr);
    step(3);
    EXPECT_EQ(sm()->kisekaeItems1[30], 1);
    EXPECT_EQ(sm()->kisekaeItems1NoticeFlg[30], 1);
    EXPECT_EQ(sm()->kisekaeItems1[3], 1) << "what was worn is only owned";
    EXPECT_EQ(sm()->kisekaeItems2[5], 1);
    EXPECT_EQ(sm()->kisekaeItems1[72], 2);
    EXPECT_EQ(sm()->kisekaeItems2[72], 2);
    EXPECT_EQ(sm()->kisekaeItems3[48], 2);
    EXPECT_EQ(s->tutorialMessage, nullptr);
    ASSERT_GT(stepUntil([&] { return card->currentFrame() == card->frames().openStop; }), 0);
    card->onButtonFlg |= NewTenpuraEnsyutsu::BTN_CLOSE;
    ASSERT_GT(stepUntil([&] { return s->tutorialMessage != nullptr; }), 0);
    EXPECT_EQ(music(), "bgm_ending");

    // Two white flashes; no music from row 242 to row 262, which plays it from its start.
    int flashes = 0, shots = 0;
    // Counts a flash when it appears, not while it lasts: one that spans three taps adds 1,
    // because hadFlash is already true at the second and third.
    bool hadFlash = false;
    const int taps = tapThrough(Scripts::ENDING, [&] {
        const int at = stepOf(Scripts::ENDING);
        if (s->whiteOut && !hadFlash) ++flashes;
        hadFlash = s->whiteOut != nullptr;
        // These are steps of the counter, not row numbers. Step 34 still has the music, 35 to 68
        // are silent and 69 has it again; steps up to 3 and from 85 on are left unchecked.
        if (at >= 35 && at <= 68) {
            EXPECT_EQ(music(), "") << at;
        } else if (at > 3 && at < 85) {
            EXPECT_EQ(music(), "bgm_ending") << at;
        }
        // The counter is raised only when the step is 13, so one picture is taken even if a later
        // tap still finds the script there.
        if (at == 13 && shots++ == 0) {
            step(20);  // the white at its height
            shootStage("tutorial_ending_flash");
        }
    });
    EXPECT_EQ(taps, static_cast<int>(Scripts::rows(Scripts::ENDING).size()));
    EXPECT_EQ(flashes, 2);
    ASSERT_NE(s->completeEnsyutsu, nullptr) << "the certificate";
    // The bit is already set in memory while the certificate is still up; the stored copy is
    // checked after the close.
    EXPECT_TRUE(sm()->tutorialFlg & SM::TUTORIAL_ENDING);

    // Its close button, once in: saved and the scene rebuilt.
    CompleteEnsyutsu* certificate = s->completeEnsyutsu.get();
    ASSERT_GT(
        stepUntil([&] { return certificate->currentFrame() == CompleteEnsyutsu::OPEN_STOP; }, 800),
        0);
    shootStage("tutorial_certificate");
    certificate->onButtonFlg |= CompleteEnsyutsu::BTN_CLOSE;
    // The scene can be null while it is being replaced, hence the first test. From here s serves
    // only as the old address to compare with.
    ASSERT_GT(stepUntil([&] { return scene() && scene() != s; }), 0);
    step(30);
    EXPECT_EQ(root->so->data.get("tutorialFlg").toInt() & SM::TUTORIAL_ENDING, SM::TUTORIAL_ENDING);
    EXPECT_EQ(scene()->completeEnsyutsu, nullptr);
}

TEST_F(SceneTutorialStoryTest, AnEndingWhoseCardCameAndWentStartsWithoutWaitingForAnother) {
    // Record 200 reached while an earlier script ran: no card is showing or on its way.
    sm()->tutorialFlg &= ~SM::TUTORIAL_ENDING;
    sm()->tenpuraMaxLevel = SM::TENPURA_LEVEL_MAX;
    // The short limit of 10 is the point: a script that waited for a card would not show its
    // window in time.
    ASSERT_GT(stepUntil([&] { return scene()->tutorialMessage != nullptr; }, 10), 0);
    EXPECT_EQ(music(), "bgm_ending");
}

TEST_F(SceneTutorialStoryTest, AScriptWhoseConditionLapsedTakesNoTapMeantForTheNextOne) {
    // The recipe book's introduction stands at its tap step when the book is closed.
    sm()->tutorialFlg &= ~SM::TUTORIAL_RESHIPI;
    MainScene* s = scene();
    ASSERT_NE(s->popups().open<ReshipiPop>(), nullptr);
    // Step 2 is where the script waits for a tap. Closing the book now removes its condition
    // without ending it, so its counter stays at 2.
    ASSERT_GT(stepUntil([&] { return stepOf(Scripts::RESHIPI) == 2; }, 20), 0);
    s->popups().get<ReshipiPop>()->close();
    ASSERT_GT(stepUntil([&] { return !s->popups().has<ReshipiPop>(); }), 0);
    // Episode 1 comes next: its taps move it, and the recipe script keeps its step.
    sm()->tutorialFlg &= ~SM::TUTORIAL_EP1;
    sm()->tenpuraMaxLevel = 10;
    step(3);
    recordCard(10);
    step(2);
    // The exact count is the proof: a tap swallowed by the recipe script would make the total
    // larger than episode 1's rows.
    EXPECT_EQ(tapThrough(Scripts::EP1), static_cast<int>(Scripts::rows(Scripts::EP1).size()));
    EXPECT_TRUE(sm()->tutorialFlg & SM::TUTORIAL_EP1);
    EXPECT_EQ(stepOf(Scripts::RESHIPI), 2);
}

TEST_F(SceneTutorialStoryTest,
       TheFirstRecipeBookIsIntroducedThenItsHowToPageOpensOverItAndIsSaved) {
    sm()->tutorialFlg &= ~SM::TUTORIAL_RESHIPI;
    MainScene* s = scene();
    ASSERT_NE(s->popups().open<ReshipiPop>(), nullptr);
    ASSERT_GT(stepUntil([&] { return s->tutorialMessage != nullptr; }, 10), 0);
    EXPECT_EQ(tapThrough(Scripts::RESHIPI), 1);
    step(2);
    ASSERT_TRUE(s->popups().has<AsobikataPop>());
    // The how-to popup opens straight at page 2, and with both arrows hidden the player cannot
    // leaf away from it.
    EXPECT_EQ(s->popups().get<AsobikataPop>()->pageNo, 2);
    EXPECT_FALSE(s->popups().get<AsobikataPop>()->control("nextButton")->visible());
    EXPECT_FALSE(s->popups().get<AsobikataPop>()->control("prevButton")->visible());
    EXPECT_TRUE(s->popups().has<ReshipiPop>()) << "the book stays open under it";
    // Reads the stored data, not the status in memory, so this shows that the end of the script
    // also saved.
    EXPECT_TRUE(root->so->data.get("tutorialFlg").toInt() & SM::TUTORIAL_RESHIPI);
}

TEST_F(SceneTutorialStoryTest, TheFirstTicketFromThePresentWaitsOverItsPopupWhichCannotBeClosed) {
    sm()->tutorialFlg &= ~SM::TUTORIAL_MINI_GAME_TICKET;
    sm()->itemVec[SM::ITEM_TYPE_MINI_GAME_TICKET] = 1;
    MainScene* s = scene();
    ASSERT_NE(s->popups().open<ZadizozirPresentPop>(SM::ITEM_TYPE_MINI_GAME_TICKET), nullptr);
    // After 12 steps the popup is still waiting, with its close button switched off. The window
    // must follow within 30 more, and the button works again once it shows.
    step(12);
    EXPECT_FALSE(s->popups().get<ZadizozirPresentPop>()->control("closeButton")->mouseEnabled());
    EXPECT_EQ(s->tutorialMessage, nullptr);
    ASSERT_GT(stepUntil([&] { return s->tutorialMessage != nullptr; }, 30), 0);
    EXPECT_TRUE(s->popups().get<ZadizozirPresentPop>()->control("closeButton")->mouseEnabled());
    EXPECT_EQ(tapThrough(Scripts::MINI_GAME_TICKET),
              static_cast<int>(Scripts::rows(Scripts::MINI_GAME_TICKET).size()));
    EXPECT_TRUE(root->so->data.get("tutorialFlg").toInt() & SM::TUTORIAL_MINI_GAME_TICKET);
}

TEST_F(SceneTutorialStoryTest, TheRecipeCompleteScriptWaitsOnlyForAPurchaseCardThatIsThere) {
    // The last level bought while an earlier script ran: its card is long gone.
    sm()->tutorialFlg &= ~SM::TUTORIAL_RESHIPI_COMPLETE;
    sm()->tenpuraMaxLevel = SM::TENPURA_LEVEL_MAX;
    // Both the record and the highest bought level stand at the maximum, but only this script's
    // bit was cleared, so the ending does not come in its place.
    sm()->tenpuraBuyMaxLevel = SM::TENPURA_LEVEL_MAX;
    ASSERT_GT(stepUntil([&] { return scene()->tutorialMessage != nullptr; }, 10), 0);
    EXPECT_EQ(tapThrough(Scripts::RESHIPI_COMPLETE),
              static_cast<int>(Scripts::rows(Scripts::RESHIPI_COMPLETE).size()));
    EXPECT_TRUE(sm()->tutorialFlg & SM::TUTORIAL_RESHIPI_COMPLETE);
}
TEST_F(SceneTutorialStoryTest,
       AReplayOfTheOpeningShowsItsStoryAndChoiceSkipsTheLessonsAndRebuilds) {
    MainScene* s = scene();
    sm()->tutorialOpeningEpFlg = true;
    ASSERT_GT(stepUntil([&] { return s->tutorialMessage != nullptr; }, 10), 0);
    EXPECT_EQ(stepOf(Scripts::OPENING), 7) << "from row 6, past the shots and the merge";
    EXPECT_TRUE(s->itemButton->visible()) << "nothing hidden in a replay";
    EXPECT_EQ(s->tutorialYubi1, nullptr);
    bool chose = false, helped = false, pointed = false, skipped = false, lesson = false;
    for (int n = 0; n < 120 && scene() == s; ++n) {
        // The scene comparison stands first so that, after the rebuild, the short circuit keeps
        // the old scene's members from being read. The choice at step 42 needs its own case, as it
        // is answered by a button and not by the window.
        auto ready = [&] {
            return scene() != s || (s->tutorialMessage && s->tutorialMessage->getNextOK()) ||
                   (s->tutorialSelectButtonMC && stepOf(Scripts::OPENING) == 42);
        };
        ASSERT_GT(stepUntil(ready), 0) << stepOf(Scripts::OPENING);
        if (scene() != s) break;
        helped |= s->popups().has<AsobikataPop>();
        pointed |= s->tutorialYubi3 != nullptr;
        // Steps 52 to 71 belong to the lessons. A replay goes from 51 or below straight to 72, so
        // one stop in between marks a lesson as shown.
        if (const int at = stepOf(Scripts::OPENING); at > 51 && at < 72)
            lesson = true;
        else if (at == 72)
            skipped = true;
        if (s->tutorialSelectButtonMC && stepOf(Scripts::OPENING) == 42) {
            // Either choice moves on: the second one here.
            stagewalk::tap(stagewalk::find(s->tutorialSelectButtonMC.get(), "yesButton2/dummy"));
            step();
            chose = true;
            continue;
        }
        // The message is there at this point: the rebuilt scene and the choice have both left this
        // turn above, which leaves the case of a fully written row.
        stagewalk::tap(s->tutorialMessage->mc);
        step();
    }
    ASSERT_GT(stepUntil([&] { return scene() != s; }), 0) << "the scene is rebuilt at the end";
    EXPECT_TRUE(chose);
    EXPECT_TRUE(skipped) << "from row 39 straight to row 62";
    EXPECT_FALSE(lesson);
    EXPECT_FALSE(helped) << "no how-to pages in a replay";
    EXPECT_FALSE(pointed) << "and no pointers";
    // The end of a replay clears its flag and sets the counter back to 0, while the opening still
    // counts as seen.
    EXPECT_FALSE(sm()->tutorialOpeningEpFlg);
    EXPECT_EQ(sm()->tutorialOpeningEvent, 0);
    EXPECT_TRUE(sm()->tutorialFlg & SM::TUTORIAL_OPENING);
}

}  // namespace
