#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Shape.h"

// One touch target of the registry: the callbacks of one display object, its pressed state
// and tint, and the drag poll. Pointer events reach the callbacks 1 ms later, outside the
// platform's dispatch; only the drag callback runs at once, from the per-frame poll.
class MyClick : public std::enable_shared_from_this<MyClick> {
  public:
    using Callback = std::function<void(rt::MouseEvent&)>;
    enum Slot { PRESS = 0, RELEASE, DRAG, ROLL_OUT, ROLL_OVER };

    explicit MyClick(rt::DisplayObject& target);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    int down_flg = 0;
    double meido = 0;
    double defMeido = 0;
    bool clickFlg = true;
    int downEventFlg = 0;
    Callback setFunc1, setFunc2, setFunc3, setFunc4, setFunc5;
    bool func1Flg = false, func2Flg = false, func3Flg = false, func4Flg = false, func5Flg = false;
    int downFrameNextFlg = 0;
    // Held weakly: the registry never keeps a target alive, and an entry whose object is gone
    // matches nothing.
    std::weak_ptr<rt::DisplayObject> obj;
    int key = 0;
    int key_sub = 0;
    // The drag poll's own per-frame subscription.
    std::shared_ptr<rt::Sprite> sprite;
    bool meido_change_ng = false;
    std::shared_ptr<rt::MouseEvent> back_e;
    int back_eX = 0;
    int back_eY = 0;

    rt::DisplayObject* target() const { return obj.lock().get(); }

    // Puts a callback in its slot; `owner`, when given, is the life the deferred call needs.
    void setCallback(Slot slot, Callback fn, rt::LifeToken owner = {});
    bool hasCallback(Slot slot) const;
    void setPressCallbacksOn(bool on) { downEventFlg = on ? 1 : 0; }

    // Platform listeners, each added at most once.
    void listenPress();
    void listenReleasePressed();
    void listenReleaseAny();
    void listenRollOut();
    void listenRollOver();

    // A new per-frame subscription for the drag poll (not yet running).
    void makePoll();
    bool pollRuns() const { return pollId_ != 0; }
    void stopPoll();

    // Two-frame button mode: frame 2 while pressed, frame 1 otherwise (clips only).
    void setTwoFrameMode(bool on);
    // Ends a press without any callback; false when not pressed.
    bool cancelPress();

    // Empties every slot, stops and drops the poll and detaches every platform listener;
    // key, lightnesses, clickFlg, meido_change_ng and the pressed state stay.
    void removeCallbacks();

    // Lightness l on the target: l < 0 darkens (multipliers 1 + l), l >= 0 lightens
    // (multipliers 1 - l, offsets 255 l). Replaces any colour change; the alpha stays. Nothing
    // for an entry that is never tinted or a target that is fully transparent.
    void applyMeido(double l);
    static void meidoChange(rt::DisplayObject& o, double l);

  private:
    // A pointer event kept past its dispatch. The object it arose on is held weakly, so a
    // pending call never keeps a screen alive; it is revived for the call only.
    struct Kept {
        std::shared_ptr<rt::MouseEvent> e;
        std::weak_ptr<rt::DisplayObject> origin;
    };
    static Kept keep(rt::Event& e);
    void defer(Slot slot, const Kept& k);
    void listen(const std::string& type, void (MyClick::*handler)(rt::MouseEvent&),
                bool& listening);

    void onPress(rt::MouseEvent& e);
    void onReleasePressed(rt::MouseEvent& e);
    void onReleaseAny(rt::MouseEvent& e);
    void onRollOut(rt::MouseEvent& e);
    void onRollOver(rt::MouseEvent& e);
    void poll();
    void startPoll();
    void showFrame(int frame);

    Callback& slotFn(Slot slot);
    bool& slotFlg(Slot slot);

    rt::LifeToken owners_[5];
    std::vector<std::pair<std::string, rt::ListenerId>> listeners_;
    bool listensPress_ = false, listensReleasePressed_ = false, listensReleaseAny_ = false,
         listensRollOut_ = false, listensRollOver_ = false;
    std::weak_ptr<rt::DisplayObject> backOrigin_;
    rt::ListenerId pollId_ = 0;
};
