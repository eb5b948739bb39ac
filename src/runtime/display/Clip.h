#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/library/Symbol.h"

namespace rt {

// A timeline clip: frames from 1, children over frame spans, frame actions.
//
// Rules every clip relies on:
// - A new clip stands at frame 1 with that frame's children as soon as its base constructor
//   ran (so a subclass constructor can reach them), and runs frame 1's action once the whole
//   constructor chain has run (rt::make).
// - A playing clip advances one frame per tick, on or off the display list; past its last
//   frame it goes to frame 1. The action of a frame entered by the advance runs after the
//   tick's per-frame listeners.
// - A go-to takes effect at once: the target frame's children are built or removed, then its
//   action runs; a go-to issued inside an action runs its action after the current one ends.
// - A child over a span of frames is one object for the whole span. Once code writes one of
//   its keyed properties, the timeline stops writing that property; a child removed by code is
//   not built again within the same span.
class Clip : public Sprite {
  public:
    // An empty one-frame clip (for code-made clips).
    Clip();
    // A clip of the library symbol `symbol`.
    explicit Clip(const std::string& symbol);
    explicit Clip(SymbolPtr def);
    ~Clip() override;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return def_ ? def_->frames : 1; }
    bool isPlaying() const { return playing_; }
    int frameOfLabel(const std::string& label) const;

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);

    // Code action for a frame; runs after the library's own action of that frame.
    // An empty function removes it.
    void addFrameScript(int frame, std::function<void()> fn);

    const SymbolDef* symbol() const { return def_.get(); }

    // --- used by the runtime --------------------------------------------------------------
    // Enters frame 1 after construction (once).
    void enterFirstFrame();
    // One tick's advance: moves a playing clip on; returns true if it entered a frame whose
    // action must run after the per-frame listeners.
    bool advance();
    // Whether advance() would move it on.
    bool advances() const { return playing_ && entered_ && totalFrames() > 1; }
    // Runs the pending action of the frame the advance entered, if the clip still stands there.
    void runAdvanceAction();
    void timelineChildRemovedByCode(int slot);

  private:
    struct Slot {
        std::weak_ptr<DisplayObject> obj;
        bool suppressed = false;  // removed by code within this span
    };
    void init();
    void moveTo(int frame, bool fromAdvance);
    void syncChildren();
    void applyKeys(const Placement& pl, DisplayObject& o);
    DisplayObjectPtr buildChild(const Placement& pl, int slot);
    int insertIndexFor(int slot) const;
    void runFrameAction(int frame);
    void runNow(int frame);

    SymbolPtr def_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool entered_ = false;
    std::vector<Slot> slots_;
    std::map<int, std::function<void()>> scripts_;
    std::uint64_t entrySerial_ = 0;
    std::uint64_t pendingSerial_ = 0;
    bool pending_ = false;
};

}  // namespace rt
