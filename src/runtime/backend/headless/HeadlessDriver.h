#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/backend/headless/Script.h"
#include "runtime/display/DesignStage.h"

namespace rt {

// Runs the game on virtual time, step by step, and exits. Each step is 1/fps of virtual time:
// the step's scripted input at its start, then every scheduler task that falls due within the
// step (in time order, the clock standing at each task's time), then a tick unless the
// stage's frame rate is 0, then the step's screenshots and dumps. Steps go on at frame rate 0,
// so timers and events still run while the game is suspended. Before a step the driver waits
// for network transfers under way (each for at most ANSWER_WAIT_MS of real time) and delivers
// their answers there alone, so answers of a fast peer land in the same step in every run.
class HeadlessDriver {
  public:
    static constexpr double ANSWER_WAIT_MS = 1000;

    // fps: the library's frame rate (the length of a step); frames: the number of steps.
    HeadlessDriver(Script script, int frames, int fps = DesignStage::FRAME_RATE);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Runs every step, then reports EXITING on the stage (after the last step, a scripted
    // quit or a failed screenshot, dump or clock move; not after a quit the game asked for).
    // Returns the exit code: 1 after a failure, with one line naming the script's line.
    int run();

    // One step; false once the run is over (frames done, quit scripted or asked).
    bool step();
    // Reports EXITING on the stage once.
    void finish();
    int frame() const { return frame_; }

  private:
    struct PointerStep {
        enum Kind { Press, Move, Release } kind;
        double x, y;
    };
    void expand();
    void runInputs(int frame);
    void runOutputs(int frame);

    Script script_;
    int frames_;
    double periodMs_;
    double baseMs_ = 0;  // virtual time at the start of frame 1, moved on by advance-clock
    int frame_ = 0;
    bool quit_ = false;
    bool failed_ = false;  // a scripted output or clock move failed: the run ends, exit 1
    bool finished_ = false;
    // Pointer input of drags and taps by frame, in script order.
    std::map<int, std::vector<PointerStep>> pointer_;
};

}  // namespace rt
