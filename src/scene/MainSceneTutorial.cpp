// The tutorial runner: each frame after every other phase, the overlays' own step, then the
// first script whose condition holds acts on its step. Also the opening, step by step.
#include "ads/AdManager.h"
#include "clips/Gacha.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/Tenpura.h"
#include "clips/TutorialMessage.h"
#include "clips/TutorialSelectButtonMC.h"
#include "clips/TutorialYubi1.h"
#include "clips/TutorialYubi2.h"
#include "clips/TutorialYubi3.h"
#include "clips/WhiteOut.h"
#include "clips/Zadizozir.h"
#include "scene/MainScene.h"
#include "screens/AsobikataPop.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/SceneClass.h"
#include "ui/TextWrite.h"
#include "ui/Tutility.h"

namespace {
using Scripts = TutorialScripts;

// The opening's steps that act beyond showing a row.
constexpr int kOpeningReplayFrom = 6;
// In a replay step 51 leads straight to 72, past steps 55 to 71, which open the help pages and
// lift controls out of their places.
constexpr int kOpeningReplayJumpAt = 51;
constexpr int kOpeningReplayJumpTo = 72;
// The choice buttons and the glide finger's first two pieces.
constexpr rt::Point kSelectButtonPoint{320, 560};
// Added to the menu button's y, so the finger stands below the button and not on it.
constexpr double kMenuFingerDrop = 100;
constexpr int kRecordCardRestFrame = 12;
}  // namespace

// The script is chosen once, before the overlays are served, so a tap and the step it leads to
// belong to the same script. A tap that moves the counter from 7 to 8 is acted on as step 8 in the
// same frame.
void MainScene::tutorialPhase() {
    const int selected = tutorialSelected();
    tutorialMessagePhase(selected);
    tutorialSelectButtonPhase();
    whiteOutPhase();
    if (selected >= 0) tutorialRun(selected);
}

// A script is due when it is being replayed, or when its tutorialRunning_ entry is set and its own
// condition holds.
bool MainScene::tutorialCondition(int id) const {
    Scripts::Counters c = Scripts::counters(*sm_, id);
    // Tested first, so a replay needs neither the running entry nor the level or item that first
    // set the script off.
    if (c.epFlg) return true;
    if (!tutorialRunning_[id]) return false;
    switch (id) {
        case Scripts::OPENING:
            return true;
        case Scripts::MINI_GAME_TICKET:
            return sm_->itemVec[StatusManager::ITEM_TYPE_MINI_GAME_TICKET] > 0;
        case Scripts::RESHIPI:
            // Tied to an open popup, so unlike the level conditions this one can lapse halfway
            // through the script.
            return popups_.has<ReshipiPop>();
        case Scripts::MISSION:
            return sm_->tenpuraMaxLevel >= 6;
        case Scripts::ENDING:
            return sm_->tenpuraMaxLevel >= StatusManager::TENPURA_LEVEL_MAX;
        case Scripts::RESHIPI_COMPLETE:
            return sm_->tenpuraBuyMaxLevel >= StatusManager::TENPURA_LEVEL_MAX;
        default:
            // Whatever id has no case of its own is an episode, due from the level in its table.
            return sm_->tenpuraMaxLevel >= Scripts::episodeLevel(id);
    }
}

// The order of the ids is the order of priority, and a replay does not change it: a replayed
// script still waits while one with a lower id holds.
int MainScene::tutorialSelected() const {
    // Only the first script whose condition holds runs, so one that waits holds back the rest.
    for (int id = 0; id < Scripts::COUNT; ++id)
        if (tutorialCondition(id)) return id;
    // tutorialPhase then runs no script, though the message window and the other overlays go on
    // being served.
    return -1;
}

// Plays the message window and turns a tap on it into a step of the selected script.
void MainScene::tutorialMessagePhase(int selected) {
    if (!tutorialMessage) return;
    // A window that has finished closing is dropped here, which is why closeTutorialMessage need
    // not do it.
    if (tutorialMessage->stat <= 0) {
        dropClip(tutorialMessage);
        return;
    }
    // This copy keeps the window alive to the end of the function, even if the member is let go
    // meanwhile.
    std::shared_ptr<TutorialMessage> window = tutorialMessage;
    window->play_loop();
    if (!window->takeButton()) return;
    if (!window->getNextOK()) {
        // A tap while the row is typed writes the rest at once; later ones wait for the mark.
        if (TextWrite* writer = window->textWrite()) writer->textAllWrite();
        return;
    }
    // The tap belongs to the script that runs this frame; one whose condition lapsed keeps its
    // step and takes no tap meant for another.
    if (selected < 0) return;
    Scripts::Counters c = Scripts::counters(*sm_, selected);
    // At step 0 a script has not set itself up yet. Counting a tap here would jump over that step,
    // and with it the giving of items or the hiding of buttons.
    if (c.event <= 0) return;
    GameServices::playSE("se_button");
    ++c.event;
    // A step that counts frames must start from 0, whether it was reached by a tap or by
    // tutorialRun.
    c.keikaFrame = 0;
}

// Both answers have the same effect: they take the opening from step 42, which waits, to step 43,
// which drops the buttons.
void MainScene::tutorialSelectButtonPhase() {
    if (!tutorialSelectButtonMC) return;
    const int flg = tutorialSelectButtonMC->onButtonFlg;
    // Cleared as soon as it is read, so one press is not counted again on the next frame.
    tutorialSelectButtonMC->onButtonFlg = 0;
    if (!(flg & (TutorialSelectButtonMC::BTN_YES1 | TutorialSelectButtonMC::BTN_YES2))) return;
    GameServices::playSE("se_button");
    // Uses the opening's counters directly, not the selected script's, because the opening is what
    // creates these buttons.
    Scripts::Counters c = Scripts::counters(*sm_, Scripts::OPENING);
    ++c.event;
    c.keikaFrame = 0;
    // A second press would add another step and carry the opening past the one that drops the
    // buttons.
    Tutility::toEnabled(tutorialSelectButtonMC.get(), false);
}

// Played while its stat is above 0, then dropped on the first frame that finds it finished.
void MainScene::whiteOutPhase() {
    if (!whiteOut) return;
    if (whiteOut->stat > 0) {
        whiteOut->play_loop();
        return;
    }
    dropClip(whiteOut);
}

// Lets the script act on its step, then shows that step's row and moves the counter. Plain, Next,
// Wait and Ended decide how much of this happens.
void MainScene::tutorialRun(int id) {
    Scripts::Counters c = Scripts::counters(*sm_, id);
    // Copied before the script acts, because tutorialFinish resets the counters during the call.
    const int step = c.event;
    const bool replay = c.epFlg;
    // The normal successor; scripts that take next may overwrite it, as the opening does with 6 in
    // a replay.
    int next = step + 1;
    TutorialStep kind = TutorialStep::Plain;
    switch (id) {
        case Scripts::OPENING:
            kind = tutorialOpening(step, replay, next);
            break;
        case Scripts::MINI_GAME_TICKET:
            kind = tutorialMiniGameTicket(step);
            break;
        case Scripts::RESHIPI:
            kind = tutorialReshipi(step);
            break;
        case Scripts::MISSION:
            kind = tutorialMission(step);
            break;
        case Scripts::ENDING:
            kind = tutorialEnding(step, replay, next);
            break;
        case Scripts::RESHIPI_COMPLETE:
            kind = tutorialReshipiComplete(step, replay, next);
            break;
        default:
            kind = tutorialEpisode(id, step, replay, next);
            break;
    }
    // Wait must keep step and frame count as they are. After Ended the counters are already back
    // at 0, and writing next would leave a finished script in the middle.
    if (kind == TutorialStep::Wait || kind == TutorialStep::Ended) return;
    // Looked up by the step just acted on, not by next. As this follows the action, a window
    // opened in that step gets its first text in the same frame.
    const Scripts::Row* row = Scripts::row(id, step);
    // A step without an action or a row of its own is a tap step.
    if (kind == TutorialStep::Plain && !row) return;
    if (row) tutorialShowRow(*row);
    c.event = next;
    c.keikaFrame = 0;
}

// The sound plays even with no window open. A picture number above 0 shows that picture,
// PICTURE_HIDE takes it away, and other values leave the current one standing.
void MainScene::tutorialShowRow(const TutorialScripts::Row& row) {
    if (!row.sound.empty()) GameServices::playSE(row.sound);
    if (!tutorialMessage) return;
    tutorialMessage->textVisible(row.row, row.nextMark);
    if (row.picture > 0)
        tutorialMessage->pictureVisible(row.picture);
    else if (row.picture == Scripts::PICTURE_HIDE)
        tutorialMessage->pictureInvisible();
}

// Marks the script done and readies its counters for a replay from step 0. The bit is or-ed in, so
// finishing a replay changes nothing there. Saving is left to the caller.
void MainScene::tutorialFinish(int id) {
    Scripts::Counters c = Scripts::counters(*sm_, id);
    sm_->tutorialFlg |= c.bit;
    c.epFlg = false;
    c.event = 0;
    c.keikaFrame = 0;
}

void MainScene::openTutorialMessage() {
    // A window still closing goes at once: a script shows one window at a time.
    dropClip(tutorialMessage);
    tutorialMessage = rt::make<TutorialMessage>();
    insertBelow(tutorialMessage, layerEnsyutsuDummy);
    // Started only after it has been put into the scene.
    tutorialMessage->_start(this);
}

// Begins the closing; the member stays set until the window's stat reaches 0, or until
// openTutorialMessage replaces it.
void MainScene::closeTutorialMessage() {
    closeIfRunning(tutorialMessage.get());
}

// Opens the help popup and turns it to the wanted page, counted from 1.
void MainScene::openTutorialAsobikata(int page) {
    AsobikataPop* pop = popups_.open<AsobikataPop>();
    if (!pop) return;
    // Turns page - 1 times: none for page 1, two for page 3.
    for (int p = 1; p < page; ++p) pop->nextPage();
    // Only the close button is offered: the script goes on once the popup is gone.
    if (auto* next = pop->control("nextButton")) next->setVisible(false);
    if (auto* prev = pop->control("prevButton")) prev->setVisible(false);
}

rt::Point MainScene::scenePointOf(const rt::DisplayObject* o) const {
    // A missing object gives the point (0, 0), so callers may pass a null control.
    return o ? globalToLocal(MyUtil::getGlobalPoint(o)) : rt::Point{};
}

// Moves the pointing finger, making it first if there is none. below matters only at that moment:
// a finger already there keeps its depth.
void MainScene::tutorialPoint(rt::Point at, bool mirrored, rt::DisplayObject* below) {
    if (!tutorialYubi3) {
        tutorialYubi3 = rt::make<TutorialYubi3>();
        insertBelow(tutorialYubi3, below ? below : layerEnsyutsuDummy);
    }
    tutorialYubi3->setXY(at.x, at.y);
    // Set on each call, since a finger that is used again may still be mirrored from its last
    // place.
    tutorialYubi3->setScaleX(mirrored ? -1 : 1);
    tutorialYubi3->gotoAndPlay(TutorialYubi3::IN_FROM);
}

// Moves a control out of its parent into the scene, directly beneath below, without a visible
// shift. Its index, parent and position are kept for tutorialPutBack.
void MainScene::tutorialLift(rt::DisplayObject* control, rt::DisplayObject* below) {
    auto* home = control ? dynamic_cast<rt::Container*>(control->parent()) : nullptr;
    // below has to be a direct child of the scene, as its index there is used. Otherwise nothing
    // moves, and an earlier lifted control stays lifted.
    if (!home || !below || below->parent() != this) return;
    // One control is lifted at a time: a forgotten one goes home first.
    tutorialPutBack();
    // Has to be measured while the control still hangs in its parent, whose own position is part
    // of the result.
    const rt::Point at = scenePointOf(control);
    const int index = home->getChildIndex(control);
    sm_->tutorialLayerTemp = index;
    lifted_ = control;
    liftedHome_ = home;
    liftedPoint_ = {control->x(), control->y()};
    // Holds ownership during the move, so the control is not destroyed when its parent lets go of
    // it.
    rt::DisplayObjectPtr keep = home->childPtrAt(index);
    home->removeChild(control);
    // Read after the removal: if the scene itself was the parent, taking the control out may have
    // moved below down by one. Inserting at index 9 leaves the control at 9 and below at 10.
    addChildAt(keep, getChildIndex(below));
    keep->setXY(at.x, at.y);
}

// Undoes tutorialLift. With nothing lifted, or a control that has since left the scene, it does
// nothing but forget the pointer.
void MainScene::tutorialPutBack() {
    rt::DisplayObject* control = lifted_;
    lifted_ = nullptr;
    if (!control || !liftedHome_ || control->parent() != this) return;
    rt::DisplayObjectPtr keep = childPtrAt(getChildIndex(control));
    removeChild(control);
    // The parent may have fewer children by now: a kept index of 5 with 3 children left becomes 3,
    // the end of the list.
    const int index = std::min(sm_->tutorialLayerTemp, liftedHome_->numChildren());
    liftedHome_->addChildAt(keep, std::max(0, index));
    // The old position within the parent, not the scene point used while lifted.
    keep->setXY(liftedPoint_.x, liftedPoint_.y);
    liftedHome_ = nullptr;
}

// True if the record card is already up, is queued to open, or is still announced by a visible
// newTenpuraGokou on one of the pieces.
bool MainScene::recordCardComing() const {
    if (newTenpuraEnsyutsu || !newTenpuraEnsyutsuOpenFlg.empty()) return true;
    for (auto& p : sm_->tenpuraVec)
        if (p && p->newTenpuraGokou && p->newTenpuraGokou->visible()) return true;
    return false;
}

// Steps 1 to 5 let the player place and join two pieces, guided by fingers. From step 6 the
// message window leads, with help pages and lifted controls in between.
MainScene::TutorialStep MainScene::tutorialOpening(int step, bool replay, int& next) {
    rt::DisplayObject* menuButton = ClipHelpers::path(header, {"menuButton"});
    switch (step) {
        case 0:
            // A replay leaves out the hands-on steps and hides or switches off nothing.
            next = replay ? kOpeningReplayFrom : 1;
            if (replay) return TutorialStep::Next;
            for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(missionKanban),
                                         static_cast<rt::DisplayObject*>(kisekaeButton),
                                         static_cast<rt::DisplayObject*>(itemButton),
                                         static_cast<rt::DisplayObject*>(zukanButton),
                                         static_cast<rt::DisplayObject*>(gacha)})
                if (o) o->setVisible(false);
            // The five hidden controls are switched off as well, so the two that step 6 shows
            // again still take no taps.
            for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(missionKanban),
                                         static_cast<rt::DisplayObject*>(kisekaeButton),
                                         static_cast<rt::DisplayObject*>(itemButton),
                                         static_cast<rt::DisplayObject*>(zukanButton),
                                         static_cast<rt::DisplayObject*>(gacha), menuButton,
                                         ClipHelpers::path(header, {"jishaWallButton"}),
                                         static_cast<rt::DisplayObject*>(zadizozir),
                                         static_cast<rt::DisplayObject*>(reshipiButton)})
                Tutility::toEnabled(o, false);
            if (main_->adManager) main_->adManager->closeFooter();
            return TutorialStep::Next;
        case 1: {
            tutorialYubi1 = rt::make<TutorialYubi1>();
            insertBelow(tutorialYubi1, layerEnsyutsuDummy);
            tutorialYubi1->gotoAndPlay(TutorialYubi1::LOOP_FROM);
            const rt::Point at = scenePointOf(dish);
            tutorialYubi1->setXY(at.x, at.y);
            return TutorialStep::Next;
        }
        case 2:
            // Waits for a second piece, then switches the dish off so that it yields no more
            // during the lesson.
            if (getTenpuraNum() < 2) return TutorialStep::Wait;
            Tutility::toEnabled(dish, false);
            dropClip(tutorialYubi1);
            return TutorialStep::Next;
        case 3: {
            Tenpura* a = sm_->tenpuraVec[0].get();
            Tenpura* b = sm_->tenpuraVec[1].get();
            // Both pieces must be at rest, as the finger's path is taken from where they stand.
            if (!a || !b || a->getStateFlg() != PieceState::Idle ||
                b->getStateFlg() != PieceState::Idle)
                return TutorialStep::Wait;
            tutorialYubi2 = rt::make<TutorialYubi2>();
            insertBelow(tutorialYubi2, layerEnsyutsuDummy);
            tutorialYubi2->setXY(a->x(), a->y());
            tutorialYubi2->setPoint({b->x(), b->y()});
            return TutorialStep::Next;
        }
        // Repeats the finger's glide until one of the first two slots is empty, which means that
        // the pieces were joined.
        case 4: {
            Tenpura* a = sm_->tenpuraVec[0].get();
            Tenpura* b = sm_->tenpuraVec[1].get();
            if (!a || !b) {
                dropClip(tutorialYubi2);
                return TutorialStep::Next;
            }
            if (!tutorialYubi2) return TutorialStep::Wait;
            tutorialYubi2->gotoTargetPoint();
            if (!tutorialYubi2->getMoveFlg()) {
                // Again from the first piece to the second, wherever the player moved them.
                tutorialYubi2->setXY(a->x(), a->y());
                tutorialYubi2->setPoint({b->x(), b->y()});
            }
            return TutorialStep::Wait;
        }
        case 5:
            return newTenpuraEnsyutsu ? TutorialStep::Next : TutorialStep::Wait;
        case 6:
            if (newTenpuraEnsyutsu) {
                // The two controls come back while the card is still up, on the one frame when it
                // reaches its resting place.
                if (newTenpuraEnsyutsu->currentFrame() == kRecordCardRestFrame) {
                    if (kisekaeButton) kisekaeButton->setVisible(true);
                    if (gacha) gacha->setVisible(true);
                }
                return TutorialStep::Wait;
            }
            openTutorialMessage();
            if (!replay && main_->adManager) main_->adManager->closeFooter();
            return TutorialStep::Next;
        case 41:
            // The answers are held back while the question is still being written.
            if (tutorialMessage && tutorialMessage->textWrite() &&
                tutorialMessage->textWrite()->isStart())
                return TutorialStep::Wait;
            tutorialSelectButtonMC = rt::make<TutorialSelectButtonMC>();
            insertBelow(tutorialSelectButtonMC, layerEnsyutsuDummy);
            tutorialSelectButtonMC->setXY(kSelectButtonPoint.x, kSelectButtonPoint.y);
            tutorialSelectButtonMC->gotoAndPlay(3);
            return TutorialStep::Next;
        // Left through the press that tutorialSelectButtonPhase counts.
        case 42:
            return TutorialStep::Wait;
        case 43:
            dropClip(tutorialSelectButtonMC);
            return TutorialStep::Next;
        case kOpeningReplayJumpAt:
            if (replay) next = kOpeningReplayJumpTo;
            return TutorialStep::Next;
        case 55:
            closeTutorialMessage();
            openTutorialAsobikata(1);
            return TutorialStep::Next;
        case 56: {
            // Step 55 closed the message window for the help page, so a new one opens once the
            // popup has gone.
            if (popups_.has<AsobikataPop>()) return TutorialStep::Wait;
            openTutorialMessage();
            rt::Point at = scenePointOf(menuButton);
            at.y += kMenuFingerDrop;
            tutorialPoint(at, true);
            // The finger must exist before this call: it is the child beneath which the button is
            // placed, and without it nothing would be lifted.
            tutorialLift(menuButton, tutorialYubi3.get());
            return TutorialStep::Next;
        }
        case 58:
            dropClip(tutorialYubi3);
            // The menu button goes home before the script turns to the next control.
            tutorialPutBack();
            return TutorialStep::Next;
        case 62:
            tutorialPoint(scenePointOf(zadizozir), false);
            tutorialLift(zadizozir, tutorialYubi3.get());
            return TutorialStep::Next;
        case 66:
            closeTutorialMessage();
            openTutorialAsobikata(3);
            // The finger and the lifted zadizozir are cleared away together; step 67 makes a new
            // finger for the gacha.
            dropClip(tutorialYubi3);
            tutorialPutBack();
            return TutorialStep::Next;
        case 67:
            if (popups_.has<AsobikataPop>()) return TutorialStep::Wait;
            openTutorialMessage();
            tutorialPoint(scenePointOf(gacha), false);
            tutorialLift(gacha, tutorialYubi3.get());
            return TutorialStep::Next;
        case 69:
            // The gacha goes home first; the finger from step 67 is then moved over and mirrored,
            // not made again.
            tutorialPutBack();
            tutorialPoint(scenePointOf(kisekaeButton), true);
            tutorialLift(kisekaeButton, tutorialYubi3.get());
            return TutorialStep::Next;
        case 71:
            dropClip(tutorialYubi3);
            tutorialPutBack();
            return TutorialStep::Next;
        case 75:
            // The rebuilt scene brings back what the opening hid and switched off.
            tutorialFinish(TutorialScripts::OPENING);
            // After tutorialFinish, so the save holds the opening as done, and before the scene is
            // replaced.
            sm_->dataSave();
            if (main_->sceneController) main_->sceneController->toScene(sceneClass<MainScene>());
            return TutorialStep::Ended;
        default:
            return TutorialStep::Plain;
    }
}
