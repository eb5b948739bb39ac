#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/FrameActions.h"
#include "runtime/loop/Scheduler.h"

namespace rt {

// The runtime's one instance: the stage, the scheduler and the tick.
//
// A tick runs its phases (FramePhase) in order: advance every playing clip one frame (on or off
// the display list) -> per-frame listeners in registration order (a snapshot taken at tick
// start: one removed before its turn is skipped, one added runs from the next tick) -> the
// actions of the frames the advance entered -> the calls registered to follow every tick.
class Runtime {
  public:
    static Runtime& get();
    // A fresh stage, scheduler and registries (tests, and once at start-up).
    static void reset(int designWidth = DesignStage::WIDTH, int designHeight = DesignStage::HEIGHT);

    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    Scheduler& scheduler() { return scheduler_; }

    void tick();
    std::uint64_t tickCount() const { return ticks_; }
    // The tick's phase running now; Between outside a tick.
    FramePhase phase() const { return phase_; }

    // Runs everything due by the clock's current time.
    void pump();
    // Virtual time: moves the clocks forward by ms, running each task at its own due time (so
    // a task sees the clock at its due time, and what it posts falls due from there).
    void advanceTime(double ms);

    // --- used by display objects ------------------------------------------------------------
    void registerClip(const std::shared_ptr<Clip>& c);
    void addFrameListener(DisplayObject* o, ListenerId id);
    void removeFrameListener(ListenerId id);
    // Frame actions run through here, one at a time.
    FrameActionQueue& frameActions() { return frameActions_; }
    // A call made at the end of every tick, after those registered before it (a render hook, a
    // sound pump); the id removes it.
    ListenerId addAfterTick(std::function<void()> fn);
    void removeAfterTick(ListenerId id);

  private:
    Runtime();
    std::shared_ptr<Stage> stage_;
    Scheduler scheduler_;
    // The clip beside its weak owner: a stopped clip is told apart without taking a share.
    struct ClipEntry {
        std::weak_ptr<Clip> weak;
        Clip* clip;
    };
    std::vector<ClipEntry> clips_;
    struct FrameEntry {
        std::weak_ptr<DisplayObject> obj;
        ListenerId id;
    };
    std::vector<FrameEntry> frameListeners_;
    // While a tick walks the listeners: how many it walks; removals then only mark their entry
    // (id 0), and the walk's end drops the marked ones.
    size_t listenersAtTickStart_ = 0;
    bool removedDuringTick_ = false;
    FrameActionQueue frameActions_;
    std::vector<std::pair<ListenerId, std::function<void()>>> afterTick_;
    ListenerId nextAfterTickId_ = 1;
    FramePhase phase_ = FramePhase::Between;
    std::uint64_t ticks_ = 0;
};

}  // namespace rt
