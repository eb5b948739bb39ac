#include "runtime/backend/headless/HeadlessDriver.h"

#include <cstdio>

#include "runtime/backend/StageImage.h"
#include "runtime/backend/headless/TreeDump.h"
#include "runtime/input/PointerInput.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/RtLog.h"
#include "runtime/loop/Runtime.h"
#include "runtime/net/HttpClient.h"
#include "runtime/platform/Lifecycle.h"

namespace rt {
namespace {
// The driver's own failure: the run cannot give what its script asked for.
void fail(const std::string& text) {
    rtError("HeadlessDriver", text);
}
}  // namespace

HeadlessDriver::HeadlessDriver(Script script, int frames, int fps)
    : script_(std::move(script)),
      frames_(frames),
      periodMs_(1000.0 / (fps > 0 ? fps : DesignStage::FRAME_RATE)) {
    baseMs_ = Clock::nowMs();
    expand();
    HttpClient::get().deliverOnlyOnSettle(true);
}

HeadlessDriver::~HeadlessDriver() {
    HttpClient::get().deliverOnlyOnSettle(false);
}

void HeadlessDriver::expand() {
    for (const auto& c : script_.commands) {
        auto& at = pointer_[c.frame];
        switch (c.kind) {
            case ScriptCommand::Tap:
                at.push_back({PointerStep::Press, c.x, c.y});
                at.push_back({PointerStep::Release, c.x, c.y});
                break;
            case ScriptCommand::Press:
                at.push_back({PointerStep::Press, c.x, c.y});
                break;
            case ScriptCommand::Move:
                at.push_back({PointerStep::Move, c.x, c.y});
                break;
            case ScriptCommand::Release:
                at.push_back({PointerStep::Release, c.x, c.y});
                break;
            case ScriptCommand::Drag:
                // Pressed at the start, one move a step along the line, released at the end
                // on the step of the last move.
                at.push_back({PointerStep::Press, c.x, c.y});
                for (int k = 1; k <= c.frames; ++k) {
                    double t = double(k) / c.frames;
                    pointer_[c.frame + k].push_back(
                        {PointerStep::Move, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t});
                }
                pointer_[c.frame + c.frames].push_back({PointerStep::Release, c.x2, c.y2});
                break;
            default:
                break;
        }
    }
}

void HeadlessDriver::runInputs(int frame) {
    auto& pointer = PointerInput::get();
    if (auto it = pointer_.find(frame); it != pointer_.end()) {
        for (const auto& p : it->second) {
            if (p.kind == PointerStep::Press) pointer.press(p.x, p.y);
            if (p.kind == PointerStep::Move) pointer.move(p.x, p.y);
            if (p.kind == PointerStep::Release) pointer.release(p.x, p.y);
        }
    }
    for (const auto& c : script_.commands) {
        if (c.frame != frame) continue;
        switch (c.kind) {
            case ScriptCommand::Deactivate:
                Lifecycle::deactivate();
                break;
            case ScriptCommand::Activate:
                Lifecycle::activate();
                break;
            case ScriptCommand::AdvanceClock:
                if (!Clock::wallInRange(Clock::wallMs() + c.seconds * 1000)) {
                    char seconds[32];
                    std::snprintf(seconds, sizeof seconds, "%.15g", c.seconds);
                    fail("line " + std::to_string(c.line) + ": advance-clock " + seconds +
                         " takes the clock past 9999-12-31");
                    failed_ = true;
                    return;
                }
                Runtime::get().advanceTime(c.seconds * 1000);
                baseMs_ += c.seconds * 1000;
                break;
            default:
                break;
        }
    }
}

void HeadlessDriver::runOutputs(int frame) {
    Stage& stage = Runtime::get().stage();
    for (const auto& c : script_.commands) {
        if (c.frame != frame) continue;
        std::string error;
        if (c.kind == ScriptCommand::Screenshot) {
            auto image = StageImage::render(stage, stage.windowWidth(), stage.windowHeight());
            if (!image->savePng(c.file)) error = "cannot write the screenshot " + c.file;
        } else if (c.kind == ScriptCommand::Dump) {
            TreeDump::write(stage, c.file, &error);
        } else if (c.kind == ScriptCommand::Quit) {
            quit_ = true;
        }
        if (!error.empty()) {
            // What the script asked for is lost: the run ends here as a quit would, saving.
            fail("line " + std::to_string(c.line) + ": " + error);
            failed_ = true;
            return;
        }
    }
}

bool HeadlessDriver::step() {
    if (finished_ || quit_ || failed_ || frame_ >= frames_ || Lifecycle::quitRequested())
        return false;
    ++frame_;
    // Virtual time stands still while the network answers in real time: a peer that answers
    // at once is heard before this step, and only here, so runs against a local host repeat
    // exactly.
    HttpClient::get().settle(ANSWER_WAIT_MS);
    runInputs(frame_);
    if (failed_) return false;
    Runtime::get().advanceTime(baseMs_ + frame_ * periodMs_ - Clock::nowMs());
    Runtime& rt = Runtime::get();
    if (rt.stage().frameRate() > 0) rt.tick();
    runOutputs(frame_);
    return !(quit_ || failed_ || frame_ >= frames_ || Lifecycle::quitRequested());
}

void HeadlessDriver::finish() {
    if (finished_) return;
    finished_ = true;
    Lifecycle::exiting();
}

int HeadlessDriver::run() {
    while (step()) {
    }
    // A quit the game asked for ends the program as it is: the game has done its exit.
    if (!Lifecycle::quitRequested()) finish();
    return failed_ ? 1 : Lifecycle::exitCode();
}

}  // namespace rt
