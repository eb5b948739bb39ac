/*
 * Shows a tutorial window that writes out its text, then lets the player go on. textVisible loads
 * a text and starts the writer; play_loop drives it, shows the next image once writing is over and
 * sets nextOK after a short wait. _start has to come first, since it creates the writer.
 */
#include "clips/TutorialMessage.h"

#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/Tables.h"
#include "ui/GameServices.h"
#include "ui/Sutility.h"
#include "ui/TextWrite.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "TutorialMessage";

// The shared handle of a field inside the window, which the writer keeps.
std::shared_ptr<rt::TextField> sharedField(rt::DisplayObject* o) {
    auto* field = dynamic_cast<rt::TextField*>(o);
    auto* holder = field ? dynamic_cast<rt::Container*>(field->parent()) : nullptr;
    if (!holder) return nullptr;
    return std::dynamic_pointer_cast<rt::TextField>(
        holder->childPtrAt(holder->getChildIndex(field)));
}
}  // namespace

TutorialMessage::TutorialMessage() : StagedClip("TutorialMessage", {OPEN_STOP, CLOSE_FROM, 0, {}}) {
    mc = child<rt::Clip>("mc");
    // The whole window is the target: its hit area lies in mc, which close() switches off.
    addButton(mc, BTN_TAP);
    setInputRoot(mc);
}

// Defined here, where TextWrite is complete, as deleting it through a unique_ptr requires.
TutorialMessage::~TutorialMessage() = default;

void TutorialMessage::_start(IFMainScene* scene) {
    startStaged(scene);
    // Drops the writer of an earlier start, so none lingers if the field is not found.
    textWrite_.reset();
    if (auto field = sharedField(part("mc.messageText"))) {
        textWrite_ = std::make_unique<TextWrite>(field);
        textWrite_->setWriteSpeed(WRITE_SPEED);
        textWrite_->clearText();
    } else {
        Log::logWarning(kLogName, "_start() @ messageText がありません。");
    }
    if (auto* next = part("mc.nextOKImage")) next->setVisible(false);
    pictureInvisible();
}

void TutorialMessage::textVisible(int textNo, bool active) {
    nextOKActive = active;
    nextOK = false;
    nextOKKeikaFrame = 0;
    if (auto* next = part("mc.nextOKImage")) next->setVisible(false);
    // nextOKActive is already set by now, so even without a writer play_loop shows the next image.
    if (!textWrite_) return;
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    const std::string text = tables ? tables->getTutorialData(textNo, 1) : "";
    textWrite_->clearText();
    textWrite_->addText(Sutility::kaigyo_henkan(text));
    textWrite_->writeStart();
}

void TutorialMessage::play_loop() {
    if (textWrite_) textWrite_->writeLoop();
    rt::DisplayObject* next = part("mc.nextOKImage");
    // Runs once per text, as it clears nextOKActive. The wait counts from this same step, so
    // nextOK turns true on step NEXT_OK_FRAMES, this one included.
    if (nextOKActive && (!textWrite_ || !textWrite_->isStart())) {
        if (next) next->setVisible(true);
        if (mc) mc->gotoAndPlay(2);
        nextOK = false;
        nextOKKeikaFrame = 0;
        nextOKActive = false;
    }
    if (next && next->visible() && !nextOK && ++nextOKKeikaFrame >= NEXT_OK_FRAMES) nextOK = true;
    StagedClip::play_loop();
}

rt::Clip* TutorialMessage::picture() const {
    return dynamic_cast<rt::Clip*>(part("mc.picture"));
}

void TutorialMessage::pictureVisible(int pictureNo) {
    rt::Clip* holder = picture();
    if (!holder) return;
    holder->setVisible(true);
    // The pictures are frames of an inner clip, so pictureNo is a frame number.
    if (auto* pictures = holder->child<rt::Clip>("mc")) pictures->gotoAndStop(pictureNo);
}

void TutorialMessage::pictureInvisible() {
    if (rt::Clip* holder = picture()) holder->setVisible(false);
}

void TutorialMessage::_delete() {
    if (isDeleted()) return;
    // The writer holds a field of this window, so it goes before the base class takes the window
    // down.
    if (textWrite_) textWrite_->_remove();
    textWrite_.reset();
    StagedClip::_delete();
    mc = nullptr;
}
