#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"

namespace rt {

class Stage;

// Turns single touch points (stage units) into pointer events on the display list. Events
// arise on the innermost object under the pointer and pass up through its ancestors.
class PointerInput {
  public:
    static PointerInput& get();

    void press(double stageX, double stageY);
    void move(double stageX, double stageY);
    void release(double stageX, double stageY);
    // The pointer left the stage (window).
    void leave();
    bool isDown() const { return down_; }

    // The innermost object hit at a stage point, front to back; the stage when nothing is.
    static DisplayObjectPtr hitTest(Stage& stage, double stageX, double stageY);

    void reset();

  private:
    void updateOver(const DisplayObjectPtr& target, double sx, double sy);
    bool down_ = false;
    std::weak_ptr<DisplayObject> pressTarget_;
    std::weak_ptr<DisplayObject> over_;
};

}  // namespace rt
