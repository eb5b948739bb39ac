#include "runtime/loop/Runtime.h"

#include <algorithm>

#include "runtime/input/PointerInput.h"
#include "runtime/loop/Clock.h"

namespace rt {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime() : stage_(std::make_shared<Stage>(DesignStage::WIDTH, DesignStage::HEIGHT)) {}

Runtime& Runtime::get() {
    if (!g_runtime) g_runtime = new Runtime();
    return *g_runtime;
}

void Runtime::reset(int designWidth, int designHeight) {
    Runtime& r = get();
    r.scheduler_.clear();
    r.clips_.clear();
    r.frameListeners_.clear();
    r.listenersAtTickStart_ = 0;
    r.removedDuringTick_ = false;
    r.frameActions_.clear();
    r.afterTick_.clear();
    r.phase_ = FramePhase::Between;
    r.ticks_ = 0;
    r.stage_ = std::make_shared<Stage>(designWidth, designHeight);
    PointerInput::get().reset();
}

void Runtime::registerClip(const std::shared_ptr<Clip>& c) {
    // A clip of one frame never advances (its symbol, and so its length, is fixed for its
    // life): most of the game's clips are such, and the advance need not look at them.
    if (c->totalFrames() <= 1) return;
    // Compact now and then so a long run without ticks does not collect dead entries (never
    // inside the advance, which walks the registry and compacts it itself).
    if (phase_ != FramePhase::Advance && clips_.size() > 256 && clips_.size() % 256 == 0) {
        clips_.erase(std::remove_if(clips_.begin(), clips_.end(),
                                    [](const ClipEntry& e) { return e.weak.expired(); }),
                     clips_.end());
    }
    clips_.push_back({c, c.get()});
}

void Runtime::addFrameListener(DisplayObject* o, ListenerId id) {
    frameListeners_.push_back({o->weak_from_this(), id});
}

void Runtime::removeFrameListener(ListenerId id) {
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [id](const FrameEntry& e) { return e.id == id; });
    if (it == frameListeners_.end()) return;
    if (listenersAtTickStart_ > 0) {
        // The tick walks the list by index: the entry is marked, and dropped after the walk.
        it->obj.reset();
        it->id = 0;
        removedDuringTick_ = true;
    } else {
        frameListeners_.erase(it);
    }
}

ListenerId Runtime::addAfterTick(std::function<void()> fn) {
    const ListenerId id = nextAfterTickId_++;
    afterTick_.emplace_back(id, std::move(fn));
    return id;
}

void Runtime::removeAfterTick(ListenerId id) {
    afterTick_.erase(std::remove_if(afterTick_.begin(), afterTick_.end(),
                                    [id](const auto& e) { return e.first == id; }),
                     afterTick_.end());
}

void Runtime::tick() {
    ++ticks_;
    // The listeners of this tick are those registered now: one added from here on, even by
    // the advance, lies past this count and starts on the next tick.
    listenersAtTickStart_ = frameListeners_.size();
    // 1. Every playing clip advances, on the display list or not. Dead entries drop out in the
    // same pass; a stopped clip costs a look at its flag.
    phase_ = FramePhase::Advance;
    std::vector<std::shared_ptr<Clip>> entered;
    {
        const size_t n = clips_.size();
        size_t live = 0;
        for (size_t i = 0; i < n; ++i) {
            if (clips_[i].weak.expired()) continue;
            if (live != i) clips_[live] = std::move(clips_[i]);
            Clip* clip = clips_[live++].clip;
            if (!clip->advances()) continue;
            // Owned while it advances: what its new frame builds or removes may drop it.
            auto c = clips_[live - 1].weak.lock();
            if (c->advance()) entered.push_back(std::move(c));
        }
        // Clips registered during the advance were appended after n.
        for (size_t i = n; i < clips_.size(); ++i) clips_[live++] = std::move(clips_[i]);
        clips_.resize(live);
    }
    // 2. Per-frame listeners in registration order; one removed before its turn is skipped.
    phase_ = FramePhase::EnterFrame;
    for (size_t i = 0; i < listenersAtTickStart_; ++i) {
        const ListenerId id = frameListeners_[i].id;
        if (id == 0) continue;  // removed during this tick
        auto o = frameListeners_[i].obj.lock();
        if (!o) {
            removeFrameListener(id);
            continue;
        }
        Event e(Event::ENTER_FRAME);
        if (!o->invokeOne(Event::ENTER_FRAME, id, e)) removeFrameListener(id);
    }
    listenersAtTickStart_ = 0;
    if (removedDuringTick_) {
        removedDuringTick_ = false;
        frameListeners_.erase(std::remove_if(frameListeners_.begin(), frameListeners_.end(),
                                             [](const FrameEntry& e) { return e.id == 0; }),
                              frameListeners_.end());
    }
    // 3. The actions of the frames entered by the advance.
    phase_ = FramePhase::FrameActions;
    for (auto& c : entered) c->runAdvanceAction();
    // 4. What follows every tick, on a copy: a call may register or remove another.
    phase_ = FramePhase::AfterTick;
    const auto after = afterTick_;
    for (const auto& [id, fn] : after) fn();
    phase_ = FramePhase::Between;
}

void Runtime::pump() {
    scheduler_.runDue(Clock::nowMs());
}

void Runtime::advanceTime(double ms) {
    if (!Clock::isVirtual()) {
        pump();
        return;
    }
    const double target = Clock::nowMs() + (ms > 0 ? ms : 0);
    scheduler_.runDue(Clock::nowMs());
    while (auto next = scheduler_.nextDue()) {
        if (*next > target) break;
        if (*next > Clock::nowMs()) Clock::advance(*next - Clock::nowMs());
        scheduler_.runDue(Clock::nowMs());
    }
    if (target > Clock::nowMs()) Clock::advance(target - Clock::nowMs());
}

}  // namespace rt
