/*
 * Checks how display objects measure themselves, are hit by the pointer and pass events on, and
 * how deferred calls and timers are ordered and dropped. Trees are built from named boxes, so hits
 * and events can be compared as plain strings. The pointer tests feed stage coordinates to
 * PointerInput, which finds the target and dispatches from it. The later tests let the runtime's
 * clock move, since deferred calls and timers run only then.
 */
#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/input/PointerInput.h"
#include "runtime/loop/Timer.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {
// The rectangle starts at the box's own origin, so x and y are its top left corner in the parent.
// It is a Sprite, so it can also hold children.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = make<Sprite>();
    s->setName(name);
    s->graphics.beginFill(0x808080);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    s->setXY(x, y);
    return s;
}

// Gives the name of the object hit, or an empty string when the hit test returns none.
std::string hitName(double x, double y) {
    auto t = PointerInput::hitTest(Runtime::get().stage(), x, y);
    return t ? t->name() : "";
}
}  // namespace

using RuntimeRulesDisplayTest = RuntimeFixture;

TEST_F(RuntimeRulesDisplayTest, BoundsIgnoreOwnVisibilityAndIncludeHiddenDescendants) {
    auto root = box("root", 100, 50, 10, 10);
    auto hidden = box("hidden", 40, 30, 20, 20);
    hidden->setVisible(false);
    root->addChild(hidden);
    root->setVisible(false);
    Runtime::get().stage().addChild(root);
    // In the root's own coordinates its 10 by 10 square joins the hidden child at (40, 30) with
    // size 20 by 20, which makes 60 by 50. Its own position plays no part.
    Rect own = root->getBounds(root.get());
    EXPECT_DOUBLE_EQ(own.width, 60);
    EXPECT_DOUBLE_EQ(own.height, 50);
    Rect onStage = hidden->getBounds(&Runtime::get().stage());
    // The offsets add up along the parents: 100 + 40 and 50 + 30.
    EXPECT_DOUBLE_EQ(onStage.x, 140);
    EXPECT_DOUBLE_EQ(onStage.y, 80);
    root->setScaleX(2);
    // The width is measured in the parent, hidden child included: 60 times the scale of 2.
    EXPECT_DOUBLE_EQ(root->width(), 120);
}

TEST_F(RuntimeRulesDisplayTest, HitTestingRunsFrontToBackWithTheInputRules) {
    Stage& st = Runtime::get().stage();
    auto back = box("back", 0, 0, 200, 200);
    auto front = box("front", 50, 50, 100, 100);
    auto off = box("off", 0, 0, 40, 40);  // own flag off: passed over
    off->setMouseEnabled(false);
    // The child covers 0 to 10, so (5, 5) hits it, while (10, 10) lies just past it, falls through
    // the disabled box and reaches the back.
    auto offKid = box("offKid", 0, 0, 10, 10);  // its child still hits
    off->addChild(offKid);
    auto ghost = box("ghost", 160, 160, 30, 30);  // alpha 0 still hits
    ghost->setAlpha(0);
    auto hidden = box("hidden", 100, 0, 50, 40);  // hidden: never
    hidden->setVisible(false);
    auto circle = make<Shape>();  // hit by geometry, not by its box
    circle->setName("circle");
    circle->graphics.beginFill(0);
    // The point (255, 255) is inside the circle's bounding box but about 64 from its centre,
    // beyond the radius of 50, so it misses.
    circle->graphics.drawCircle(300, 300, 50);
    auto button = box("button", 400, 400, 1, 1);  // a hidden hit area stands for it
    auto dummy = box("dummy", 0, 0, 80, 60);
    button->addChild(dummy);
    // The button itself is 1 by 1; the area stretches it to 80 by 60 from (400, 400). A hit there,
    // as at (470, 450), names the button and not the hidden child.
    button->setHitArea(dummy.get());
    dummy->setVisible(false);
    auto masked = box("masked", 0, 600, 200, 100);
    auto maskShape = box("maskShape", 0, 600, 50, 100);
    // The mask leaves only the first 50 of 200 units open to hits. It is also added after the
    // masked box, yet (20, 650) names the box: a mask is not hit itself.
    masked->setMask(maskShape);
    // Later children lie in front, so this order decides which of two overlapping boxes wins.
    for (auto& o : std::vector<DisplayObjectPtr>{back, front, off, ghost, hidden, circle, button,
                                                 masked, maskShape})
        st.addChild(o);
    struct Case {
        double x, y;
        const char* want;
    } cases[] = {
        {60, 60, "front"},   {10, 10, "back"},     {5, 5, "offKid"},    {170, 170, "ghost"},
        {120, 20, "back"},   {300, 300, "circle"}, {255, 255, ""},      {470, 450, "button"},
        {20, 650, "masked"}, {150, 650, ""},       {999, 999, "stage"},
    };
    for (auto& c : cases) {
        // An empty name stands for a point where no box is hit, and there the stage itself is the
        // target.
        std::string want = c.want[0] ? c.want : "stage";
        EXPECT_EQ(hitName(c.x, c.y), want) << "at " << c.x << "," << c.y;
    }
}

TEST_F(RuntimeRulesDisplayTest, PointerEventsBubbleAndAClickNeedsPressAndReleaseOnOneTarget) {
    Stage& st = Runtime::get().stage();
    auto outer = box("outer", 0, 0, 300, 300);
    auto inner = box("inner", 10, 10, 50, 50);
    auto other = box("other", 200, 200, 50, 50);
    outer->addChild(inner);
    outer->addChild(other);
    st.addChild(outer);
    std::vector<std::string> got;
    // Builds a listener that writes who heard which event and what its target was. The name is
    // copied into it because the argument is gone by the time the event arrives.
    auto note = [&](const std::string& who) {
        return [&got, who](Event& e) {
            auto* t = dynamic_cast<DisplayObject*>(e.target);
            got.push_back(who + ":" + e.type + "@" + (t ? t->name() : "?"));
        };
    };
    // The last argument makes this a capturing listener, so it hears the press on its way down,
    // before the target does.
    outer->addEventListener(MouseEvent::MOUSE_DOWN, note("outer-capture"), true);
    outer->addEventListener(MouseEvent::MOUSE_DOWN, note("outer"));
    inner->addEventListener(MouseEvent::MOUSE_DOWN, note("inner"));
    outer->addEventListener(MouseEvent::CLICK, note("outer"));
    inner->addEventListener(MouseEvent::ROLL_OUT, note("inner"));
    outer->addEventListener(MouseEvent::ROLL_OUT, note("outer"));
    PointerInput& in = PointerInput::get();
    // The pointer state is one shared object, so whatever an earlier test left pressed or hovered
    // is cleared first.
    in.reset();
    in.press(20, 20);
    EXPECT_EQ(got, (std::vector<std::string>{"outer-capture:mouseDown@inner",
                                             "inner:mouseDown@inner", "outer:mouseDown@inner"}));
    got.clear();
    // The point lies in the other box, still inside the outer one. The outer box listens for
    // roll-outs too and must hear nothing, so the event neither bubbles to it nor is sent to it.
    in.move(210, 210);  // leaves inner, stays within outer
    EXPECT_EQ(got, (std::vector<std::string>{"inner:rollOut@inner"}));
    got.clear();
    // The press was on the inner box and the release is on the other. Their common parent gets no
    // click either.
    in.release(210, 210);  // released elsewhere: no click
    EXPECT_TRUE(got.empty());
    in.press(220, 220);
    // Drops the notes of the press, so only what the release causes is compared.
    got.clear();
    in.release(220, 220);
    // The other box has no listener of its own; the click reaches the outer one by bubbling, with
    // the target unchanged.
    EXPECT_EQ(got, (std::vector<std::string>{"outer:click@other"}));
}

TEST_F(RuntimeRulesDisplayTest, StoppingPropagationEndsTheEventAfterTheCurrentObject) {
    // Listeners in dispatch order: two capturing on the outer box, two on the target, one
    // bubbling on the outer box. `stop` names the listener that stops, and how.
    struct Case {
        const char* stop;
        bool immediate;
        std::vector<std::string> heard;
    };
    const std::vector<std::string> all = {"capture 1", "capture 2", "target 1", "target 2",
                                          "bubble"};
    // A plain stop still lets the remaining listeners on the same object run, while an immediate
    // one ends at once. Stopping in the capture phase keeps the event from the target altogether.
    // With an empty name nobody stops it.
    const Case cases[] = {
        {"", false, all},
        {"target 1", false, {"capture 1", "capture 2", "target 1", "target 2"}},
        {"target 1", true, {"capture 1", "capture 2", "target 1"}},
        {"capture 1", false, {"capture 1", "capture 2"}},
        {"capture 1", true, {"capture 1"}},
        {"bubble", true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stop) + (c.immediate ? " (immediate)" : ""));
        // Each case gets new boxes, so listeners of the case before cannot be heard again.
        auto outer = box("outer", 0, 0, 100, 100);
        auto inner = box("inner", 10, 10, 20, 20);
        outer->addChild(inner);
        Runtime::get().stage().addChild(outer);
        std::vector<std::string> heard;
        auto listener = [&](const std::string& name) {
            return [&heard, &c, name](Event& e) {
                // Noted before stopping, so the listener that stops is in the list itself.
                heard.push_back(name);
                if (name != c.stop) return;
                if (c.immediate)
                    e.stopImmediatePropagation();
                else
                    e.stopPropagation();
            };
        };
        outer->addEventListener("probe", listener("capture 1"), true);
        outer->addEventListener("probe", listener("capture 2"), true);
        inner->addEventListener("probe", listener("target 1"));
        inner->addEventListener("probe", listener("target 2"));
        outer->addEventListener("probe", listener("bubble"));
        // The second argument lets the event bubble; without it the last listener would not be
        // reached.
        Event e("probe", true);
        inner->dispatchEvent(e);
        EXPECT_EQ(heard, c.heard);
        // The flag outlasts the dispatch and is set even when the last listener stopped it and
        // nothing was left to skip.
        EXPECT_EQ(e.propagationStopped(), *c.stop != 0);
        Runtime::get().stage().removeChild(outer.get());
    }
}

TEST_F(RuntimeRulesDisplayTest, StagePositionOfAPointerEventFollowsItsLocalPosition) {
    auto parent = box("p", 100, 200, 10, 10);
    parent->setScaleX(2);
    Runtime::get().stage().addChild(parent);
    MouseEvent e(MouseEvent::MOUSE_MOVE, true, 5, 5);
    // Set by hand, as the event is not dispatched here; the stage position is worked out through
    // the target's transform.
    e.target = parent.get();
    // 100 + 2 * 5 = 110, the scale applying before the offset.
    EXPECT_DOUBLE_EQ(e.stageX(), 110);
    e.setStagePosition(300, 400);
    // The inverse way: (300 - 100) / 2 = 100.
    EXPECT_DOUBLE_EQ(e.localX, 100);
    EXPECT_DOUBLE_EQ(e.stageY(), 400);
}

TEST_F(RuntimeRulesDisplayTest, DeferredCallsAndListenersOfAReleasedOwnerAreDropped) {
    // Calls that must be dropped add 1 and the one that must run adds 10, so a total of exactly 10
    // proves both.
    int calls = 0;
    {
        auto owner = make<Sprite>();
        // The token ties the call to its owner. The owner dies at the end of this block, before
        // the call is due.
        callLater(
            1, [&] { ++calls; }, owner->token());
        // A Lifetime gives the same tie to code that is not a display object.
        Lifetime life;
        callLater(
            1, [&] { ++calls; }, life.token());
    }
    auto stayer = make<Sprite>();
    callLater(
        1, [&] { calls += 10; }, stayer->token());
    auto dispatcher = make<Sprite>();
    {
        auto listener = make<Sprite>();
        // The dispatcher outlives this listener's owner, so the dispatch below has to skip a
        // listener that is still registered with a dead token.
        dispatcher->addEventListener(
            "ping", [&](Event&) { ++calls; }, false, listener->token());
    }
    Event ping("ping");
    dispatcher->dispatchEvent(ping);
    {
        Timer t(5, 1);
        t.addEventListener(TimerEvent::TIMER, [&](Event&) { ++calls; });
        t.start();
    }  // a destroyed timer never fires
    // Time moves only now, after the owners and the timer are gone.
    frame(2);
    EXPECT_EQ(calls, 10);
}

TEST_F(RuntimeRulesDisplayTest, SchedulerRunsInTimeOrderAndDeferralsAfterTheirDispatch) {
    std::vector<std::string> order;
    // Scheduled first but due last, so order of due time and order of scheduling cannot be
    // confused.
    callLater(10, [&] { order.push_back("10ms"); });
    callLater(1, [&] {
        order.push_back("1ms");
        // Asked for during the dispatch at 1 ms, so it waits until the other call due at 1 ms has
        // run.
        callLater(1, [&] { order.push_back("deferred from 1ms"); });
    });
    callLater(1, [&] { order.push_back("1ms second"); });
    // Fires at 4 and 8 ms, and completes right after the second, ahead of the call at 10 ms.
    Timer t(4, 2);
    t.addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back("timer"); });
    t.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { order.push_back("complete"); });
    t.start();
    Runtime::get().stage().setFrameRate(0);  // timers run whatever the frame rate
    // A single step of 20 ms passes every due time, so the order comes from the scheduler and not
    // from separate steps.
    Runtime::get().advanceTime(20);
    EXPECT_EQ(order, (std::vector<std::string>{"1ms", "1ms second", "deferred from 1ms", "timer",
                                               "timer", "complete", "10ms"}));
}
