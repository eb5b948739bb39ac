#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/backend/headless/HeadlessDriver.h"
#include "runtime/backend/headless/Script.h"
#include "runtime/display/Shape.h"
#include "runtime/input/PointerInput.h"
#include "runtime/loop/Scheduler.h"
#include "runtime/loop/Timer.h"
#include "runtime/platform/Lifecycle.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

constexpr double kStep = 1000.0 / 30;

class RuntimeDriverStepTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Lifecycle::reset();
        PointerInput::get().reset();
        t0 = Clock::nowMs();
    }
    void TearDown() override { Lifecycle::reset(); }
    static Script script(const std::string& text) {
        Script s;
        std::string error;
        EXPECT_TRUE(Script::parse(text, "test", s, &error)) << error;
        return s;
    }
    // Records "what@step-time-ms#ticks-so-far" lines.
    void note(const std::string& what) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s@%.0f#%llu", what.c_str(), Clock::nowMs() - t0,
                      static_cast<unsigned long long>(Runtime::get().tickCount()));
        log.push_back(buf);
    }
    void listenOnStage(const std::string& type) {
        Runtime::get().stage().addEventListener(type, [this, type](Event&) { note(type); });
    }
    double t0 = 0;
};

}  // namespace

TEST_F(RuntimeDriverStepTest, InputArrivesAtTheStepStartAndItsDeferralBeforeThatTick) {
    auto& stage = Runtime::get().stage();
    stage.addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        note("down");
        callLater(1, [this] { note("deferred"); });
    });
    stage.addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { note("up"); });
    HeadlessDriver d(script("3 tap 10 20\n"), 4);
    EXPECT_EQ(d.run(), 0);
    // Step 3 starts at 2 steps of time after 2 ticks; the press, the release and the 1 ms
    // deferral all come before the step's own tick.
    EXPECT_EQ(log, (std::vector<std::string>{"down@67#2", "up@67#2", "deferred@68#2"}));
    EXPECT_EQ(Runtime::get().tickCount(), 4u);
    EXPECT_DOUBLE_EQ(Clock::nowMs() - t0, 4 * kStep);
}

TEST_F(RuntimeDriverStepTest, DragPressesMovesEachStepAndReleasesOnTheLastMove) {
    auto& stage = Runtime::get().stage();
    std::vector<std::string> seen;
    auto rec = [&](const char* what) {
        return [&, what](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            seen.push_back(std::string(what) + " " + std::to_string(int(m.stageX())) + "," +
                           std::to_string(int(m.stageY())) + " #" +
                           std::to_string(Runtime::get().tickCount()));
        };
    };
    stage.addEventListener(MouseEvent::MOUSE_DOWN, rec("down"));
    stage.addEventListener(MouseEvent::MOUSE_MOVE, rec("move"));
    stage.addEventListener(MouseEvent::MOUSE_UP, rec("up"));
    HeadlessDriver d(script("2 drag 100 900 400 600 3\n"), 10);
    d.run();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down 100,900 #1", "move 200,800 #2", "move 300,700 #3",
                                        "move 400,600 #4", "up 400,600 #4"}));
    EXPECT_FALSE(PointerInput::get().isDown());
}

TEST_F(RuntimeDriverStepTest, FrameRateZeroStopsTicksButNotTimersOrSteps) {
    auto& stage = Runtime::get().stage();
    int frames = 0;
    stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    Timer timer(100);
    int fired = 0;
    timer.addEventListener(TimerEvent::TIMER, [&](Event&) { ++fired; });
    timer.start();
    stage.setFrameRate(0);
    // 30 steps are one second of virtual time: ten 100 ms periods, no tick.
    HeadlessDriver d(script("10 deactivate\n20 activate\n"), 30);
    listenOnStage(Event::DEACTIVATE);
    listenOnStage(Event::ACTIVATE);
    d.run();
    EXPECT_EQ(Runtime::get().tickCount(), 0u);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(d.frame(), 30);
    EXPECT_EQ(log[0], "deactivate@300#0");
    EXPECT_EQ(log[1], "activate@633#0");
}

TEST_F(RuntimeDriverStepTest, AdvanceClockFiresTimersInOrderAtTheirOwnTimes) {
    double wall0 = Clock::wallMs();
    Timer slow(1000, 3);
    Timer fast(400, 5);
    std::vector<std::string> fires;
    slow.addEventListener(TimerEvent::TIMER, [&](Event&) {
        fires.push_back("s" + std::to_string(int(Clock::nowMs() - t0)));
    });
    fast.addEventListener(TimerEvent::TIMER, [&](Event&) {
        fires.push_back("f" + std::to_string(int(Clock::nowMs() - t0)));
    });
    HeadlessDriver d(script("2 advance-clock 2.5\n"), 3);
    // Started during step 1's tick time, i.e. at 0 ms.
    slow.start();
    fast.start();
    d.run();
    // Step 2 starts at 33 ms; the jump runs to 2533 ms, timers at their own due times.
    EXPECT_EQ(fires, (std::vector<std::string>{"f400", "f800", "s1000", "f1200", "f1600", "s2000",
                                               "f2000"}));
    // The wall clock jumped with it; step 2 still lasted one step after the jump.
    EXPECT_NEAR(Clock::wallMs() - wall0, 2500 + 3 * kStep, 0.01);
    EXPECT_DOUBLE_EQ(Clock::nowMs() - t0, 2500 + 3 * kStep);
    EXPECT_EQ(Runtime::get().tickCount(), 3u);
}

TEST_F(RuntimeDriverStepTest, LifecycleAndEndOfRun) {
    struct Case {
        const char* script;
        int frames;
        bool gameQuitsAt3;
        int steps;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        // The end of the run reports exiting once.
        {"", 3, false, 3, {"exiting@100#3"}},
        // A scripted quit ends after its step (outputs of that step included).
        {"2 deactivate\n3 activate\n4 quit\n",
         9,
         false,
         4,
         {"deactivate@33#1", "activate@67#2", "exiting@133#4"}},
        // A quit the game asks for ends the run without exiting: the game has done its exit.
        {"", 9, true, 3, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        listenOnStage(Event::DEACTIVATE);
        listenOnStage(Event::ACTIVATE);
        listenOnStage(Event::EXITING);
        if (c.gameQuitsAt3)
            Runtime::get().stage().addEventListener(Event::ENTER_FRAME, [](Event&) {
                if (Runtime::get().tickCount() == 3) Lifecycle::quit(0);
            });
        HeadlessDriver d(script(c.script), c.frames);
        EXPECT_EQ(d.run(), 0) << c.script;
        EXPECT_EQ(d.frame(), c.steps) << c.script;
        EXPECT_EQ(log, c.events) << c.script;
        d.finish();  // once only
        if (!c.gameQuitsAt3) {
            EXPECT_EQ(log.size(), c.events.size());
        }
        log.clear();
    }
}
