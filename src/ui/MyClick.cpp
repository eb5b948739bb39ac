/*
 * Turns pointer events on one display object into calls of up to five callbacks, one per slot. The
 * listen functions attach handlers that update down_flg, the tint and the clip frame, then pass a
 * copy of the event to defer for a later call. Dragging goes another way: a press starts a
 * per-frame listener on a private sprite, whose poll compares the pointer with the press position.
 * An instance must already be owned by a shared_ptr when a listener is added, because the handlers
 * reach it through weak_from_this.
 */
#include "ui/MyClick.h"

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Runtime.h"
#include "runtime/loop/Scheduler.h"

MyClick::MyClick(rt::DisplayObject& target) : obj(target.weak_from_this()) {}

MyClick::~MyClick() {
    removeCallbacks();
}

MyClick::Callback& MyClick::slotFn(Slot slot) {
    // The order here must match the Slot enum, as must that in slotFlg: DRAG is index 2 and so
    // gives setFunc3 and func3Flg.
    Callback* fns[] = {&setFunc1, &setFunc2, &setFunc3, &setFunc4, &setFunc5};
    return *fns[slot];
}

bool& MyClick::slotFlg(Slot slot) {
    bool* flgs[] = {&func1Flg, &func2Flg, &func3Flg, &func4Flg, &func5Flg};
    return *flgs[slot];
}

void MyClick::setCallback(Slot slot, Callback fn, rt::LifeToken owner) {
    // The flag is read before the move, which leaves fn unspecified. A null fn therefore empties
    // the slot and clears its flag.
    slotFlg(slot) = static_cast<bool>(fn);
    slotFn(slot) = std::move(fn);
    owners_[slot] = std::move(owner);
}

bool MyClick::hasCallback(Slot slot) const {
    return const_cast<MyClick*>(this)->slotFlg(slot);
}

MyClick::Kept MyClick::keep(rt::Event& e) {
    auto* me = dynamic_cast<rt::MouseEvent*>(&e);
    if (!me) return {};
    Kept k;
    k.e = std::make_shared<rt::MouseEvent>(*me);
    if (me->origin) {
        k.origin = me->origin;
    } else if (auto* o = dynamic_cast<rt::DisplayObject*>(me->target)) {
        k.origin = o->weak_from_this();
    }
    // The copy outlives the dispatch, so it must carry no raw pointers that could dangle. defer
    // fills these fields in again just for the call.
    k.e->origin.reset();
    k.e->target = nullptr;
    k.e->currentTarget = nullptr;
    return k;
}

void MyClick::defer(Slot slot, const Kept& k) {
    if (!k.e) return;
    // The callback registered now is the one called, even if the slot changes meanwhile.
    Callback fn = slotFn(slot);
    if (!fn) return;
    std::weak_ptr<rt::DisplayObject> target = obj;
    rt::callLater(
        1,
        [fn, k, target] {
            // The origin may be a child of the target, so both are checked, and both stay locked
            // until the callback returns.
            auto origin = k.origin.lock();
            auto t = target.lock();
            if (!origin || !t) return;  // the target is gone: nothing to report to
            k.e->origin = origin;
            k.e->target = origin.get();
            k.e->currentTarget = t.get();
            fn(*k.e);
            k.e->origin.reset();
            k.e->target = nullptr;
            k.e->currentTarget = nullptr;
        },
        owners_[slot]);
}

void MyClick::listen(const std::string& type, void (MyClick::*handler)(rt::MouseEvent&),
                     bool& listening) {
    auto t = obj.lock();
    // Several slots share one handler: click and drag both ask for listenPress, and without the
    // flag onPress would run twice for each press.
    if (!t || listening) return;
    listening = true;
    // A strong pointer here would let the target's listener keep this entry alive.
    std::weak_ptr<MyClick> self = weak_from_this();
    rt::ListenerId id = t->addEventListener(
        type,
        [self, handler](rt::Event& e) {
            auto* me = dynamic_cast<rt::MouseEvent*>(&e);
            if (auto s = self.lock(); s && me) ((*s).*handler)(*me);
        },
        false, rt::LifeToken(self));
    listeners_.emplace_back(type, id);
}

void MyClick::listenPress() {
    listen(rt::MouseEvent::MOUSE_DOWN, &MyClick::onPress, listensPress_);
}
void MyClick::listenReleasePressed() {
    listen(rt::MouseEvent::MOUSE_UP, &MyClick::onReleasePressed, listensReleasePressed_);
}
void MyClick::listenReleaseAny() {
    listen(rt::MouseEvent::MOUSE_UP, &MyClick::onReleaseAny, listensReleaseAny_);
}
void MyClick::listenRollOut() {
    listen(rt::MouseEvent::ROLL_OUT, &MyClick::onRollOut, listensRollOut_);
}
void MyClick::listenRollOver() {
    listen(rt::MouseEvent::ROLL_OVER, &MyClick::onRollOver, listensRollOver_);
}

void MyClick::onPress(rt::MouseEvent& e) {
    // A disabled target ignores the whole press, so down_flg stays 0 and the matching release is
    // ignored too.
    if (!clickFlg) return;
    Kept k = keep(e);
    if (func3Flg) {
        if (!pollRuns()) startPoll();
        back_e = k.e;
        backOrigin_ = k.origin;
        back_eX = static_cast<int>(e.stageX());
        back_eY = static_cast<int>(e.stageY());
    }
    down_flg = 1;
    applyMeido(meido);
    if (downFrameNextFlg == 1) showFrame(2);
    if (downEventFlg == 1) defer(PRESS, k);
}

void MyClick::onReleasePressed(rt::MouseEvent& e) {
    // The poll stops before down_flg is tested, because cancelPress clears that flag but leaves
    // the poll attached.
    if (func3Flg && pollRuns()) stopPoll();
    if (down_flg == 0) return;
    down_flg = 0;
    applyMeido(defMeido);
    if (downFrameNextFlg == 1) showFrame(1);
    // clickFlg is read again here: a target disabled while pressed loses its tint, but its release
    // is not reported.
    if (func2Flg && clickFlg) defer(RELEASE, keep(e));
}

void MyClick::onReleaseAny(rt::MouseEvent& e) {
    if (func3Flg && pollRuns()) stopPoll();
    // No press is needed here, so a pointer that went down elsewhere and is released on this
    // target counts.
    if (clickFlg) defer(RELEASE, keep(e));
}

void MyClick::onRollOut(rt::MouseEvent& e) {
    if (func3Flg && pollRuns()) stopPoll();
    if (down_flg == 0) return;
    down_flg = 0;
    // An entry with neither a press nor a release callback ends its press here, without a tint
    // change or a roll-out call.
    if (!func1Flg && !func2Flg) return;
    applyMeido(defMeido);
    if (func4Flg) defer(ROLL_OUT, keep(e));
}

void MyClick::onRollOver(rt::MouseEvent& e) {
    if (func5Flg) defer(ROLL_OVER, keep(e));
}

void MyClick::makePoll() {
    // pollId_ belongs to the old sprite. Left set, it would make startPoll believe the new one is
    // already running.
    stopPoll();
    sprite = rt::make<rt::Sprite>();
}

void MyClick::startPoll() {
    if (!sprite || pollId_ != 0) return;
    std::weak_ptr<MyClick> self = weak_from_this();
    pollId_ = sprite->addEventListener(
        rt::Event::ENTER_FRAME,
        [self](rt::Event&) {
            if (auto s = self.lock()) s->poll();
        },
        false, rt::LifeToken(self));
}

void MyClick::stopPoll() {
    if (pollId_ == 0) return;
    if (sprite) sprite->removeEventListener(rt::Event::ENTER_FRAME, pollId_);
    pollId_ = 0;
}

void MyClick::poll() {
    if (down_flg == 0 || !func3Flg || !back_e) return;
    auto t = obj.lock();
    auto origin = backOrigin_.lock();
    // Off the stage there is no pointer position relative to the target: wait.
    if (!t || !origin || !t->stage() || !origin->stage()) return;
    const rt::Stage& st = rt::Runtime::get().stage();
    if (st.mouseX == back_eX && st.mouseY == back_eY) return;
    // Copied because the callback may empty its own slot, which would destroy the function while
    // it runs.
    Callback fn = setFunc3;
    rt::MouseEvent& e = *back_e;
    e.origin = origin;
    e.target = origin.get();
    e.currentTarget = t.get();
    // The one event kept from the press is reused each frame, moved to where the pointer is now.
    e.setStagePosition(st.mouseX, st.mouseY);
    fn(e);
    e.origin.reset();
    e.target = nullptr;
    e.currentTarget = nullptr;
}

void MyClick::setTwoFrameMode(bool on) {
    downFrameNextFlg = on ? 1 : 0;
    if (on) showFrame(1);
}

void MyClick::showFrame(int frame) {
    if (auto* clip = dynamic_cast<rt::Clip*>(obj.lock().get())) clip->gotoAndStop(frame);
}

bool MyClick::cancelPress() {
    if (down_flg == 0) return false;
    down_flg = 0;
    applyMeido(defMeido);
    if (downFrameNextFlg == 1) showFrame(1);
    return true;
}

void MyClick::removeCallbacks() {
    downEventFlg = 0;
    downFrameNextFlg = 0;
    for (int s = PRESS; s <= ROLL_OVER; ++s) setCallback(static_cast<Slot>(s), nullptr);
    stopPoll();
    sprite.reset();
    if (auto t = obj.lock())
        for (const auto& [type, id] : listeners_) t->removeEventListener(type, id);
    listeners_.clear();
    // With the flags cleared, an entry that stays in the registry can attach its listeners again.
    listensPress_ = listensReleasePressed_ = listensReleaseAny_ = false;
    listensRollOut_ = listensRollOver_ = false;
}

void MyClick::applyMeido(double l) {
    auto t = obj.lock();
    if (!t || meido_change_ng) return;
    if (t->alpha() == 0 || t->colorTransform().alphaMultiplier == 0) return;
    meidoChange(*t, l);
}

void MyClick::meidoChange(rt::DisplayObject& o, double l) {
    rt::ColorTransform ct;
    ct.alphaMultiplier = o.colorTransform().alphaMultiplier;
    // For l = -0.3 the multiplier is 0.7 and the offset 0. For l = 0.2 they are 0.8 and 51, so a
    // channel of 100 becomes 131. l = 0 gives 1 and 0, the untinted state.
    const double mult = l < 0 ? 1 + l : 1 - l;
    const double offset = l < 0 ? 0 : 255 * l;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = mult;
    ct.redOffset = ct.greenOffset = ct.blueOffset = offset;
    o.setColorTransform(ct);
}
