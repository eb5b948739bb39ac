/*
 * Drives clips, frame listeners and deferred actions one tick at a time and checks the order in
 * which they take effect. Tests that need symbols load a JSON library first, create clips from it,
 * then step with frame() or jump with gotoAndStop. Within a tick the clips advance, then the
 * ENTER_FRAME listeners run, then the scripts of the frames entered, then the after-tick calls.
 * The order is observed by letting callbacks append to a vector that is compared after the step.
 * The last test works on a local action queue and needs no tick.
 */
#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/loop/FrameActions.h"
#include "runtime/loop/Runtime.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace rt {
// Failure messages show a phase by its number.
void PrintTo(FramePhase p, std::ostream* os) {
    *os << static_cast<int>(p);
}
}  // namespace rt

namespace {

// Frame spans include both ends, so "early" lives on frames 1 to 3 and "late" on 4 to 6, and a
// child without a span lives on every frame. "always" comes first and therefore takes depth 0.
// "early" has a key without a tween, so its x jumps from 0 to 30 at frame 3, whereas "moving" is
// tweened from frame 1 to frame 5. "Spans" and "Nested" stop on frame 1, so the tests move them by
// hand, while "Five" has no action and keeps playing.
const char* kLib = R"({"symbols": {
  "Five": {"frames": 5},
  "Built": {"frames": 4, "actions": {"1": [["gotoAndStop", 2]]}},
  "Spans": {"frames": 6, "actions": {"1": ["stop"]}, "children": [
     {"name": "always", "shape": [["fill", "#ff0000"], ["rect", 0, 0, 10, 10]]},
     {"name": "early", "frames": [1, 3], "shape": [["fill", "#00ff00"], ["rect", 0, 0, 5, 5]],
      "x": 0, "keys": [{"f": 3, "x": 30}]},
     {"name": "late", "frames": [4, 6], "symbol": "Five"},
     {"name": "moving", "shape": [["fill", "#0000ff"], ["rect", 0, 0, 5, 5]],
      "x": 0, "alpha": 0, "tween": true, "keys": [{"f": 5, "x": 40, "alpha": 1}]}
  ]},
  "Nested": {"frames": 10, "actions": {
     "1": ["stop"],
     "3": [["gotoAndStop", 7], "stop"],
     "7": ["play"]
  }}
}})";

// Records what can be seen from inside a constructor of a Clip subclass. It borrows the log and
// does not own it, so the log has to outlive the clip, whose frame script writes to it.
class Probe : public Clip {
  public:
    explicit Probe(std::vector<std::string>* log) : Clip("Spans"), log_(log) {
        // Children of frame 1 exist while the constructor runs.
        sawChildInCtor = getChildByName("early") != nullptr;
        // Registering for frame 1 here is early enough, because the frame is entered after the
        // constructor has returned. If it were entered by the base constructor, this script would
        // come too late and "frame1" would be missing from the log.
        addFrameScript(1, [this] { log_->push_back("frame1"); });
        log_->push_back("ctor");
    }
    bool sawChildInCtor = false;
    std::vector<std::string>* log_;
};

}  // namespace

using RuntimeRulesTimelineTest = RuntimeFixture;

TEST_F(RuntimeRulesTimelineTest, NewClipEntersFrameOneAfterItsConstructorChain) {
    load(kLib);
    auto p = make<Probe>(&log);
    EXPECT_TRUE(p->sawChildInCtor);
    EXPECT_EQ(log, (std::vector<std::string>{"ctor", "frame1"}));
    EXPECT_EQ(p->currentFrame(), 1);
    EXPECT_FALSE(p->isPlaying());  // frame 1's library action stopped it
    // A "1 -> 2" clip stands at 2 once built.
    auto b = std::static_pointer_cast<Clip>(Library::get().create("Built"));
    // Create returns with frame 1's action already run, so its gotoAndStop has taken effect before
    // any tick.
    EXPECT_EQ(b->currentFrame(), 2);
    EXPECT_FALSE(b->isPlaying());
}

// Nothing adds this clip to a parent; the local pointer holds it and the tick still advances it.
TEST_F(RuntimeRulesTimelineTest, PlayingClipWrapsPastItsLastFrameOnOrOffTheDisplayList) {
    load(kLib);
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Five"));
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        frame();
        frames.push_back(c->currentFrame());
    }
    // The clip starts at 1, so the first tick gives 2. The fifth tick leaves frame 5, the last,
    // and lands on 1 again.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 1, 2}));
    EXPECT_EQ(c->stage(), nullptr);
}

TEST_F(RuntimeRulesTimelineTest, ChildrenFollowTheirSpansAndStayOneObject) {
    load(kLib);
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Spans"));
    // Kept raw to compare identity across jumps. It may be read while the clip stays within frames
    // 1 to 3; after the jump to 4 the clip has dropped the object, so later checks look the child
    // up by name again.
    DisplayObject* early = c->getChildByName("early");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(c->getChildByName("late"), nullptr);
    c->gotoAndStop(2);
    EXPECT_EQ(c->getChildByName("early"), early) << "one object over its span";
    c->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(early->x(), 30);  // held key
    c->gotoAndStop(4);                 // built and removed at once
    EXPECT_EQ(c->getChildByName("early"), nullptr);
    // The lookup has to succeed before the index checks below use its result, hence an assertion
    // that ends the test on null.
    ASSERT_NE(c->getChildByName("late"), nullptr);
    // Depth order follows the library's order, whatever the order of building.
    EXPECT_LT(c->getChildIndex(c->getChildByName("late")),
              c->getChildIndex(c->getChildByName("moving")));
    c->gotoAndStop(1);
    EXPECT_NE(c->getChildByName("early"), nullptr);
    // The rebuilt child goes to index 1, between "always" at 0 and "moving", although "moving" has
    // existed longer.
    EXPECT_EQ(c->getChildIndex(c->getChildByName("early")), 1);
}

// With keys at frames 1 and 5 there are four steps between them, so x is 40 * (frame - 1) / 4 and
// alpha is (frame - 1) / 4. Frame 2 gives 10 and 0.25. Frame 6 lies past the last key and keeps
// that key's values.
TEST_F(RuntimeRulesTimelineTest, TweenedKeysInterpolateLinearly) {
    load(kLib);
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Spans"));
    // This child has no span of its own, so the same object serves all the jumps below and the
    // pointer stays valid.
    DisplayObject* m = c->getChildByName("moving");
    struct Case {
        int frame;
        double x, alpha;
    } cases[] = {{1, 0, 0}, {2, 10, 0.25}, {3, 20, 0.5}, {5, 40, 1}, {6, 40, 1}};
    for (auto& k : cases) {
        c->gotoAndStop(k.frame);
        EXPECT_DOUBLE_EQ(m->x(), k.x) << "frame " << k.frame;
        EXPECT_DOUBLE_EQ(m->alpha(), k.alpha) << "frame " << k.frame;
    }
}

TEST_F(RuntimeRulesTimelineTest, CodeWrittenPropertiesAndRemovalsWinOverTheTimeline) {
    load(kLib);
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Spans"));
    DisplayObject* m = c->getChildByName("moving");
    // Ownership passes to code per property, not per object. At frame 3 the timeline would give
    // alpha 0.5, yet 0.7 stays while x still moves to 20.
    m->setAlpha(0.7);  // code owns alpha now; x is still the timeline's
    c->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(m->alpha(), 0.7);
    EXPECT_DOUBLE_EQ(m->x(), 20);
    // Removed by code: not built again within the span ...
    c->gotoAndStop(1);
    // Frame 1 is inside the span 1 to 3, so the child is there to be removed, and frames 2 and 3
    // then test the rest of that same span.
    c->removeChild(c->getChildByName("early"));
    c->gotoAndStop(2);
    EXPECT_EQ(c->getChildByName("early"), nullptr);
    c->gotoAndStop(3);
    EXPECT_EQ(c->getChildByName("early"), nullptr);
    // ... but built anew once the span has been left and entered again.
    c->gotoAndStop(5);
    // Frame 5 lies outside the span, which ends the effect of the removal. Jumping back to 2
    // enters the span afresh and builds a new child.
    c->gotoAndStop(2);
    EXPECT_NE(c->getChildByName("early"), nullptr);
}

TEST_F(RuntimeRulesTimelineTest, GotoInsideAnActionRunsItsActionAfterTheCurrentOne) {
    load(kLib);
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Nested"));
    std::vector<std::string> order;
    // A script added in code for a frame that already has a library action runs after that action,
    // which is why it sees the result of the goto.
    c->addFrameScript(3,
                      [&] { order.push_back("3 end, at " + std::to_string(c->currentFrame())); });
    c->addFrameScript(7, [&] { order.push_back("7"); });
    c->gotoAndStop(3);
    // Frame 3's library action moved to 7 at once and stopped; frame 3's script still ran
    // first (standing at 7 already), then frame 7's action played the clip.
    EXPECT_EQ(order, (std::vector<std::string>{"3 end, at 7", "7"}));
    EXPECT_EQ(c->currentFrame(), 7);
    // Frame 3's action ends with a stop and frame 7's with a play. The clip can be playing here
    // just because frame 7's action ran last; running it inside the goto would leave the clip
    // stopped.
    EXPECT_TRUE(c->isPlaying());
}

// The listener already sees the new frame number while that frame's script has not run yet, which
// separates the advance from the actions it causes.
TEST_F(RuntimeRulesTimelineTest, TickAdvancesThenListenersThenEnteredFrameActions) {
    load(kLib);
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Five"));
    std::vector<std::string> order;
    c->addFrameScript(2, [&] { order.push_back("action 2"); });
    auto a = make<Shape>();
    auto b = make<Shape>();
    ListenerId idB = 0;
    // idB is captured by reference because b registers after this lambda is made; a copy would
    // hold 0. This listener adds another "late" listener on each run, so the second tick is
    // checked by its first two entries.
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("a sees frame " + std::to_string(c->currentFrame()));
        b->removeEventListener(Event::ENTER_FRAME, idB);  // removed before its turn: skipped
        a->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("late"); });
    });
    idB = b->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("b"); });
    frame();
    // Neither "b" nor "late" appears: a removal takes effect within the running tick, an addition
    // waits for the next one.
    EXPECT_EQ(order, (std::vector<std::string>{"a sees frame 2", "action 2"}));
    order.clear();
    frame();
    // The listener added during the first tick runs from the second on, after the older one.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "a sees frame 3");
    EXPECT_EQ(order[1], "late");
}

TEST_F(RuntimeRulesTimelineTest, StoppedClipRunsItsFrameActionOnceOnEntry) {
    load(kLib);
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Five"));
    int runs = 0;
    c->addFrameScript(3, [&] {
        ++runs;
        c->stop();
    });
    // The clip reaches frame 3 on the second tick and its script stops it there. The four ticks
    // that follow leave it standing, and standing on a frame is not an entry, so the count stays
    // at 1.
    frame(6);
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_EQ(runs, 1);
}

// Host builds its child when it advances from frame 1 to frame 2, that is, inside the first tick
// but before the listeners run. The factory uses that moment to change the set of listeners.
TEST_F(RuntimeRulesTimelineTest, TheListenersOfATickAreThoseRegisteredBeforeItsAdvance) {
    load(R"({"symbols": {
      "Host": {"frames": 3, "children": [{"name": "joiner", "frames": [2, 3], "symbol": "Joiner"}]},
      "Joiner": {}
    }})");
    std::vector<std::string> order;
    auto early = make<Shape>();
    auto dropped = make<Shape>();
    early->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("early"); });
    ListenerId droppedId =
        dropped->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("dropped"); });
    // The child that the advance into frame 2 builds adds a listener and removes another.
    Library::get().bindFactory("Joiner", [&] {
        auto s = make<Sprite>();
        s->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("joiner"); });
        dropped->removeEventListener(Event::ENTER_FRAME, droppedId);
        return std::static_pointer_cast<DisplayObject>(s);
    });
    // Frame 1 lies outside the child's span, so creating Host does not call the factory yet; the
    // first tick does.
    auto host = std::static_pointer_cast<Clip>(Library::get().create("Host"));
    frame();
    ASSERT_NE(host->getChildByName("joiner"), nullptr);
    // Added during this tick's advance: not yet; removed before its turn: skipped.
    EXPECT_EQ(order, (std::vector<std::string>{"early"}));
    order.clear();
    frame();
    // Frame 3 is still inside the child's span, so the same child stays and its listener now takes
    // its turn after the older one.
    EXPECT_EQ(order, (std::vector<std::string>{"early", "joiner"}));
}

TEST_F(RuntimeRulesTimelineTest, ListenersRemovedOrAddedByAListenerKeepTheTicksOrder) {
    std::vector<std::string> order;
    auto a = make<Shape>(), b = make<Shape>(), c = make<Shape>(), d = make<Shape>();
    ListenerId aId = 0, bId = 0;
    bool once = false;
    // Both ids are captured by reference since they are assigned after the lambdas exist. With a
    // removing itself while it runs, c must still be reached, neither skipped nor run twice.
    aId = a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("a");
        if (once) return;
        once = true;
        // Another one before its turn, itself, and a new one: none of it disturbs the walk.
        b->removeEventListener(Event::ENTER_FRAME, bId);
        a->removeEventListener(Event::ENTER_FRAME, aId);
        d->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("d"); });
    });
    bId = b->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("b"); });
    c->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("c"); });
    // A listener whose object is gone is dropped.
    auto gone = make<Shape>();
    gone->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("gone"); });
    // Registering a listener does not keep its object alive. Dropping the last pointer here ends
    // the object, and "gone" never shows up in the order.
    gone.reset();
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    order.clear();
    frame(2);
    // Two ticks in a row give the same pair: c kept its place, and d, added during the first tick,
    // comes behind it.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "c", "d"}));
}

TEST_F(RuntimeRulesTimelineTest, ClipsLeftAloneOrReleasedCostTheAdvanceNothing) {
    load(kLib);
    std::vector<std::shared_ptr<Clip>> clips;
    for (int i = 0; i < 600; ++i)
        clips.push_back(std::static_pointer_cast<Clip>(Library::get().create("Five")));
    // Even indices stand still on frame 1 while the odd ones play. Three ticks later a playing
    // clip is at 4 and a stopped one still at 1.
    for (int i = 0; i < 600; i += 2) clips[i]->stop();
    // Released ones drop out; one released by a listener during the tick does not advance.
    for (int i = 1; i < 200; i += 2) clips[i].reset();
    auto s = make<Shape>();
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { clips[599].reset(); });
    // A weak pointer watches the clip without owning it, so it expires just when nothing else, the
    // runtime included, still holds the clip.
    std::weak_ptr<Clip> late = clips[599];
    frame(3);
    EXPECT_TRUE(late.expired());
    for (int i = 0; i < 600; ++i) {
        // The odd clips below 200 and clip 599 are null by now. That leaves 300 stopped and 199
        // playing clips to compare.
        if (!clips[i]) continue;
        EXPECT_EQ(clips[i]->currentFrame(), i % 2 ? 4 : 1) << i;
    }
}

TEST_F(RuntimeRulesTimelineTest, ATickRunsItsPhasesInOrderAndTheAfterTickCallsLast) {
    load(kLib);
    auto& r = Runtime::get();
    auto c = std::static_pointer_cast<Clip>(Library::get().create("Five"));
    std::vector<std::pair<std::string, FramePhase>> seen;
    // The phase is read at the moment of the call, so every entry pairs a callback with the phase
    // it ran in.
    auto note = [&](const std::string& what) { seen.emplace_back(what, r.phase()); };
    c->addFrameScript(2, [&] { note("action"); });
    auto s = make<Shape>();
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { note("listener"); });
    ListenerId second = 0;
    r.addAfterTick([&] {
        note("after 1");
        // Registered during the tick: from the next tick on.
        if (!second) second = r.addAfterTick([&] { note("after 2"); });
    });
    // Due one millisecond ahead, so the next frame() reaches it. It runs before the tick proper,
    // while the phase is still Between.
    r.scheduler().post(Clock::nowMs() + 1, [&] { note("timer"); });
    frame();
    const std::vector<std::pair<std::string, FramePhase>> first = {
        {"timer", FramePhase::Between},
        {"listener", FramePhase::EnterFrame},
        {"action", FramePhase::FrameActions},
        {"after 1", FramePhase::AfterTick},
    };
    EXPECT_EQ(seen, first);
    EXPECT_EQ(r.phase(), FramePhase::Between);
    seen.clear();
    frame();
    // The timer fired once and the clip now enters frame 3, which has no script. What remains is
    // the listener and the two after-tick calls.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].first, "after 1");
    EXPECT_EQ(seen[2].first, "after 2");
    seen.clear();
    r.removeAfterTick(second);
    frame();
    EXPECT_EQ(seen.back().first, "after 1");
}

TEST_F(RuntimeRulesTimelineTest, DeferredActionsRunOneAtATimeInTheOrderDeferred) {
    FrameActionQueue q;
    std::vector<std::string> order;
    // Builds an action that marks the queue as running for its own duration, then tries to drain
    // it from inside. The name and the inner call are copied into the closure because it runs
    // after this helper has returned; the queue and the log are references and must outlive it.
    auto action = [&](const std::string& name, std::function<void()> inside = nullptr) {
        return [&q, &order, name, inside] {
            FrameActionQueue::Running running(q);
            order.push_back(name + " starts");
            if (inside) inside();
            q.drain();  // nothing runs while an action runs
            order.push_back(name + " ends");
        };
    };
    {
        FrameActionQueue::Running running(q);
        EXPECT_TRUE(q.running());
        // The inner defer happens while "a" runs, when "b" is already waiting, so "c" goes to the
        // back: a, b, c.
        q.defer(action("a", [&] { q.defer(action("c")); }));
        q.defer(action("b"));
        // With the guard alive this drain leaves the queue untouched, and both actions wait for
        // the drain after the block.
        q.drain();
        EXPECT_TRUE(order.empty());
    }
    EXPECT_FALSE(q.running());
    q.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"a starts", "a ends", "b starts", "b ends",
                                               "c starts", "c ends"}));
    q.defer(action("d"));
    q.clear();
    q.drain();
    // Clearing drops "d" before it could run, so the six entries of a, b and c remain.
    EXPECT_EQ(order.size(), 6u);
}
