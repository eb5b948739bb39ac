/*
 * Shows the ending certificate in step with its frames: sounds come from the cue table, the text
 * is typed from frame 130, and frame 131 holds until typing has ended and the date has shown.
 * _start prepares the date and the typing in advance, play_loop advances the typing on each call,
 * and frameCue decides when the clip may move on.
 */
#include "clips/CompleteEnsyutsu.h"

#include <ctime>

#include "ads/AdManager.h"
#include "runtime/display/TextField.h"
#include "runtime/loop/Clock.h"
#include "ui/GameServices.h"
#include "ui/TextWrite.h"
#include "ui/Tutility.h"

CompleteEnsyutsu::CompleteEnsyutsu()
    : StagedClip("CompleteEnsyutsu", {OPEN_STOP, 0, 0, {TYPED_WAIT_FRAME}}) {
    addButton(part("shareButton"), BTN_SHARE);
    addButton(part("closeButton"), BTN_CLOSE);
    setCues({{43, "se_completeLight", ""},
             {61, "se_tenpuraTobidasu", ""},
             {79, "se_ageBall", ""},
             {87, "se_ageBall", ""},
             {95, "se_ageBall", ""},
             {103, "se_ageBall", ""},
             {111, "se_ageBall", ""},
             {118, "se_ageBall", ""},
             {139, "se_pelmora", ""},
             {184, "se_stamp", ""},
             {205, "se_pon", ""},
             {SHARE_FRAME, "", "shareButton"},
             {OPEN_STOP, "", "closeButton"}});
}

// Defined here, where TextWrite is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CompleteEnsyutsu::~CompleteEnsyutsu() = default;

const std::vector<std::string>& CompleteEnsyutsu::certificateLines() {
    static const std::vector<std::string> lines = {"あなたはこれまで",
                                                   "病めるときも健やかなるときも",
                                                   "たくさんの天ぷらをアゲて",
                                                   "フロアを盛りアゲてくれたので",
                                                   "ここに伝説の天ぷらアゲリストとして",
                                                   "認定いたします"};
    return lines;
}

std::string CompleteEnsyutsu::dateText(double wallMs) {
    // The clock gives milliseconds and time_t counts seconds.
    const std::time_t t = static_cast<std::time_t>(wallMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 give 2026 and 3.
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日";
}

void CompleteEnsyutsu::_start(IFMainScene* scene) {
    startStaged(scene);
    GameServices::playBGM("bgm_complete");
    if (auto* day = partAs<rt::TextField>("dayText")) {
        day->setVisible(false);
        day->setText(dateText(rt::Clock::wallMs()));
    }
    if (auto* field = partAs<rt::TextField>("completeText")) {
        auto* holder = dynamic_cast<rt::Container*>(field->parent());
        // TextWrite is given a shared pointer, but partAs yields a raw one, so the owning pointer
        // is looked up in the field's parent. If that fails, textWrite stays null and the clip
        // runs without typing.
        auto shared = holder ? std::dynamic_pointer_cast<rt::TextField>(
                                   holder->childPtrAt(holder->getChildIndex(field)))
                             : nullptr;
        if (shared) {
            textWrite = std::make_unique<TextWrite>(shared);
            textWrite->setWriteSpeed(FRAMES_PER_CHARACTER);
            for (const std::string& line : certificateLines()) textWrite->addText(line);
        }
    }
    if (main_ && main_->adManager) main_->adManager->closeFooter();
    Tutility::toEnabled(part("shareButton"), false);
    Tutility::toEnabled(part("closeButton"), false);
}

void CompleteEnsyutsu::play_loop() {
    // The typing advances before the frame cue, so the wait at 131 sees this frame's typing state.
    if (textWrite) textWrite->writeLoop();
    StagedClip::play_loop();
}

bool CompleteEnsyutsu::frameCue(int frame) {
    if (frame == TYPE_FRAME) {
        if (textWrite) textWrite->writeStart();
        return true;
    }
    if (frame != TYPED_WAIT_FRAME) return StagedClip::frameCue(frame);
    // The count starts only once typing has ended: the 24th call after that shows the date and the
    // 48th plays on from 132. With no textWrite the count starts at once.
    if (textWrite && textWrite->isStart()) return true;
    ++keikaFrame;
    if (keikaFrame == DATE_WAIT)
        if (auto* day = part("dayText")) day->setVisible(true);
    if (keikaFrame >= PLAY_ON_WAIT) {
        keikaFrame = 0;
        gotoAndPlay(TYPED_WAIT_FRAME + 1);
    }
    return true;
}

void CompleteEnsyutsu::_delete() {
    if (isDeleted()) return;
    // The typing is shut down before the base teardown, while its text field is still in place.
    if (textWrite) textWrite->_remove();
    textWrite.reset();
    StagedClip::_delete();
}
