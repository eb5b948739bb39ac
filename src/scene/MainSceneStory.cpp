// The tutorial scripts after the opening: the three unlock tutorials (the mini-game ticket,
// the recipe book, the missions), the five episodes, the ending and the recipe-complete script.
#include "clips/CompleteEnsyutsu.h"
#include "clips/Gacha.h"
#include "clips/TutorialMessage.h"
#include "clips/TutorialYubi3.h"
#include "clips/WhiteOut.h"
#include "scene/MainScene.h"
#include "screens/ZadizozirPresentPop.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/SceneClass.h"
#include "ui/SoundMaster.h"
#include "ui/Tutility.h"

namespace {
using Scripts = TutorialScripts;
using SM = StatusManager;

// Frames the present popup stays shut before the ticket's message opens over it.
constexpr int kPresentWait = 24;
// Added to the mission sign's alpha on each call of its fade, so a sign that starts at 0 is opaque
// after about ten frames.
constexpr double kSignFadeStep = 0.1;
// The ending's golden outfit: the new head item, then one item worn in each layer.
constexpr int kEndingNewItem = 30;
// These three index kisekaeItems1, kisekaeItems2 and kisekaeItems3 in turn, so the two 72s name
// entries in different vectors.
constexpr int kGoldenItem1 = 72;
constexpr int kGoldenItem2 = 72;
constexpr int kGoldenItem3 = 48;
constexpr int kEndingLastStep = 84;
constexpr int kReshipiCompleteLastStep = 12;
constexpr int kMiniGameTicketLastStep = 12;

// State 1 is an item owned but not worn, state 2 one that is worn. The notice flag is set along
// with it, at the same index, so notices must be at least as long as items.
template <class Items, class Notices>
void giveItem(Items& items, Notices& notices, int no, int state) {
    // Index 0 is not an item here. A number of 0 or less, or one past the end, gives nothing and
    // leaves both vectors as they were.
    if (no <= 0 || no >= static_cast<int>(items.size())) return;
    items[no] = state;
    notices[no] = 1;
}

// Turns worn items (2) into owned ones (1). Other states stay, so taking off never costs the
// player an item.
template <class Items>
void takeOffAll(Items& items) {
    for (std::size_t i = 1; i < items.size(); ++i)
        if (items[i] == 2) items[i] = 1;
}
}  // namespace

// Condition: a ticket is held. Step 1 has two ways on, depending on whether the present popup is
// open when it runs.
MainScene::TutorialStep MainScene::tutorialMiniGameTicket(int step) {
    switch (step) {
        case 0:
            return TutorialStep::Next;
        case 1: {
            // After the radish's present the message waits over its popup, which cannot be
            // closed meanwhile; after a slot prize it waits until the slot shows its cool-down.
            Scripts::Counters c = Scripts::counters(*sm_, Scripts::MINI_GAME_TICKET);
            if (ZadizozirPresentPop* present = popups_.get<ZadizozirPresentPop>()) {
                // Repeated on each waiting frame; step 2 switches the button on again, so the two
                // steps belong together.
                present->enableControl("closeButton", false);
                // The count goes up before the test: calls 1 to 23 wait and the 24th moves on. It
                // has to live on in the status manager between frames, since c is made anew on
                // each call.
                if (++c.keikaFrame < kPresentWait) return TutorialStep::Wait;
                return TutorialStep::Next;
            }
            // With no gacha or no meter this waits, just as it does while the meter is hidden.
            rt::DisplayObject* meter = gacha ? gacha->meterWaku : nullptr;
            return meter && meter->visible() ? TutorialStep::Next : TutorialStep::Wait;
        }
        case 2:
            if (ZadizozirPresentPop* present = popups_.get<ZadizozirPresentPop>())
                present->enableControl("closeButton", true);
            openTutorialMessage();
            return TutorialStep::Next;
        case kMiniGameTicketLastStep:
            closeTutorialMessage();
            // The finished bit must be set before the save, or the saved data would still hold the
            // script as unfinished.
            tutorialFinish(Scripts::MINI_GAME_TICKET);
            sm_->dataSave();
            return TutorialStep::Ended;
        default:
            return TutorialStep::Plain;
    }
}

// Runs while the recipe popup is open. If that closes midway, the condition lapses and the step is
// kept for the next opening.
MainScene::TutorialStep MainScene::tutorialReshipi(int step) {
    switch (step) {
        case 0:
            return TutorialStep::Next;
        case 1:
            openTutorialMessage();
            return TutorialStep::Next;
        case 3:
            closeTutorialMessage();
            // The message gives way to the second help page, which stays open after the script has
            // ended.
            openTutorialAsobikata(2);
            tutorialFinish(Scripts::RESHIPI);
            sm_->dataSave();
            return TutorialStep::Ended;
        default:
            return TutorialStep::Plain;
    }
}

// Waits for the record card to come and go, fades the sign in over the scene, points at it and
// rebuilds the scene.
MainScene::TutorialStep MainScene::tutorialMission(int step) {
    auto fadeIn = [this] {
        // The clamp keeps rounding from carrying alpha past 1.
        if (missionKanban && missionKanban->alpha() < 1)
            missionKanban->setAlpha(std::min(1.0, missionKanban->alpha() + kSignFadeStep));
    };
    switch (step) {
        case 0:
            return TutorialStep::Next;
        case 1:
            // Waiting for the card to appear is a step apart from waiting for it to go; in a
            // single step, a card not yet opened would look like one already closed.
            return newTenpuraEnsyutsu ? TutorialStep::Next : TutorialStep::Wait;
        case 2:
            if (newTenpuraEnsyutsu) return TutorialStep::Wait;
            missionStart();
            if (missionKanban) {
                missionKanban->setVisible(true);
                // Visible but fully transparent, so the fade of steps 3 and 4 starts from nothing.
                missionKanban->setAlpha(0);
            }
            // Takes the sign out of its own parent and puts it directly beneath
            // layerEnsyutsuDummy, at the same point on the screen.
            tutorialLift(missionKanban, layerEnsyutsuDummy);
            openTutorialMessage();
            Tutility::toEnabled(missionKanban, false);
            return TutorialStep::Next;
        // Wait leaves the step alone, so the fade goes on frame after frame until a tap on the
        // message window moves the script to step 4.
        case 3:
            fadeIn();
            return TutorialStep::Wait;
        case 4:
            fadeIn();
            return TutorialStep::Next;
        case 14:
            // The finger is put below the message window, so it does not cover the text.
            tutorialPoint(scenePointOf(missionKanban), false, tutorialMessage.get());
            return TutorialStep::Next;
        case 18:
            // The rebuilt scene shows the sign in its place with the mission just started.
            tutorialFinish(Scripts::MISSION);
            sm_->dataSave();
            if (main_->sceneController) main_->sceneController->toScene(sceneClass<MainScene>());
            return TutorialStep::Ended;
        default:
            return TutorialStep::Plain;
    }
}

// Shared by the episodes; id picks the item and the last step. next comes in as step + 1 and is
// changed for a jump.
MainScene::TutorialStep MainScene::tutorialEpisode(int id, int step, bool replay, int& next) {
    switch (step) {
        case 0:
            if (replay) {
                // A replay gives no item and skips step 1, since no new record card is due that
                // could end that wait.
                next = 2;
            } else {
                giveItem(sm_->kisekaeItems1, sm_->kisekaeItems1NoticeFlg, Scripts::episodeItem(id),
                         1);
            }
            return TutorialStep::Next;
        case 1:
            return newTenpuraEnsyutsu ? TutorialStep::Next : TutorialStep::Wait;
        case 2:
            if (newTenpuraEnsyutsu) return TutorialStep::Wait;
            GameServices::playBGM("bgm_ep");
            openTutorialMessage();
            return TutorialStep::Next;
        default:
            // The last step differs from episode to episode, so it is tested here and cannot be a
            // case label.
            if (step != Scripts::episodeLastStep(id)) return TutorialStep::Plain;
            // bgm_ep has been playing since step 2, so the music is set anew when the story
            // closes.
            sm_->bgmUpdate();
            closeTutorialMessage();
            tutorialFinish(id);
            return TutorialStep::Ended;
    }
}

// Dresses the player in the golden outfit at step 0, then tells the ending with two white flashes
// and a stretch without music.
MainScene::TutorialStep MainScene::tutorialEnding(int step, bool replay, int& next) {
    auto flash = [this] {
        dropClip(whiteOut);
        // The flash goes in at the picture's own index, which moves the picture one place up: the
        // white lies behind it and in front of what was below.
        rt::Clip* holder = tutorialMessage ? tutorialMessage->picture() : nullptr;
        auto* inner = holder ? dynamic_cast<rt::Container*>(holder->parent()) : nullptr;
        if (!inner) return;
        whiteOut = rt::make<WhiteOut>();
        inner->addChildAt(whiteOut, inner->getChildIndex(holder));
        whiteOut->_start(this);
    };
    switch (step) {
        case 0:
            // Leaves before the items are touched, so watching the ending again does not change
            // what the player wears.
            if (replay) {
                next = 2;
                return TutorialStep::Next;
            }
            giveItem(sm_->kisekaeItems1, sm_->kisekaeItems1NoticeFlg, kEndingNewItem, 1);
            // Taking off comes before the golden items are put on. With item 5 worn in the first
            // layer, 5 drops to 1 and then 72 becomes 2, so one item per layer is worn.
            takeOffAll(sm_->kisekaeItems1);
            takeOffAll(sm_->kisekaeItems2);
            takeOffAll(sm_->kisekaeItems3);
            giveItem(sm_->kisekaeItems1, sm_->kisekaeItems1NoticeFlg, kGoldenItem1, 2);
            giveItem(sm_->kisekaeItems2, sm_->kisekaeItems2NoticeFlg, kGoldenItem2, 2);
            giveItem(sm_->kisekaeItems3, sm_->kisekaeItems3NoticeFlg, kGoldenItem3, 2);
            // The level-200 card may have come and gone while an earlier script ran: then
            // there is none to wait for.
            endingCardAwaited_ = recordCardComing();
            return TutorialStep::Next;
        case 1:
            // The condition reads as (card is up, or none was awaited): either one moves on to
            // step 2, which waits for an open card to close.
            return newTenpuraEnsyutsu || !endingCardAwaited_ ? TutorialStep::Next
                                                             : TutorialStep::Wait;
        case 2:
            if (newTenpuraEnsyutsu) return TutorialStep::Wait;
            GameServices::playBGM("bgm_ending");
            openTutorialMessage();
            return TutorialStep::Next;
        case 12:
        case 44:
            flash();
            return TutorialStep::Next;
        case 14:
        case 46:
            // Only starts the closing; whiteOutPhase drops the clip once its stat has fallen to 0.
            closeIfRunning(whiteOut.get());
            return TutorialStep::Next;
        case 34:
            if (main_->soundMaster) main_->soundMaster->stopBGM();
            return TutorialStep::Next;
        case 68:
            // From its start: the music was stopped at step 34.
            GameServices::playBGM("bgm_ending");
            return TutorialStep::Next;
        case kEndingLastStep:
            closeTutorialMessage();
            openStaged(completeEnsyutsu, layerEnsyutsuDummy);
            tutorialFinish(Scripts::ENDING);
            return TutorialStep::Ended;
        default:
            return TutorialStep::Plain;
    }
}

// Same pattern as the ending, with the purchase popup in place of the record card: note whether it
// is there, wait for it, wait until it has gone, then talk.
MainScene::TutorialStep MainScene::tutorialReshipiComplete(int step, bool replay, int& next) {
    switch (step) {
        case 0:
            if (replay) next = 2;
            // The purchase card may have closed while an earlier script ran.
            reshipiCompleteAwaited_ = popups_.has<NextTenpuraBuyKanryouPop>();
            return TutorialStep::Next;
        case 1:
            // If no popup was open at step 0, this passes at once, as nothing would come to end
            // the wait.
            return popups_.has<NextTenpuraBuyKanryouPop>() || !reshipiCompleteAwaited_
                       ? TutorialStep::Next
                       : TutorialStep::Wait;
        case 2:
            if (popups_.has<NextTenpuraBuyKanryouPop>()) return TutorialStep::Wait;
            openTutorialMessage();
            return TutorialStep::Next;
        case kReshipiCompleteLastStep:
            closeTutorialMessage();
            tutorialFinish(Scripts::RESHIPI_COMPLETE);
            return TutorialStep::Ended;
        default:
            return TutorialStep::Plain;
    }
}
