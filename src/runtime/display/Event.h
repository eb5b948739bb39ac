#pragma once

#include <memory>
#include <string>

namespace rt {

class EventDispatcher;
class DisplayObject;

class Event {
  public:
    // Display list and frame.
    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string ADDED = "added";
    static inline const std::string REMOVED = "removed";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string MOUSE_LEAVE = "mouseLeave";
    // Application lifecycle, dispatched on the stage.
    static inline const std::string ACTIVATE = "activate";
    static inline const std::string DEACTIVATE = "deactivate";
    static inline const std::string EXITING = "exiting";
    // Sound channels.
    static inline const std::string SOUND_COMPLETE = "soundComplete";

    enum Phase { CAPTURING = 1, AT_TARGET = 2, BUBBLING = 3 };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles;
    bool cancelable;
    Phase eventPhase = AT_TARGET;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool propagationStopped() const { return stopped_; }
    bool immediateStopped() const { return stoppedNow_; }

  private:
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool defaultPrevented_ = false;
};

// A pointer event. Its local position is in the target's space; the stage position follows
// from it through the target's transform, so rewriting the local position moves both.
class MouseEvent : public Event {
  public:
    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string MOUSE_MOVE = "mouseMove";
    static inline const std::string MOUSE_OUT = "mouseOut";
    static inline const std::string MOUSE_OVER = "mouseOver";
    static inline const std::string ROLL_OUT = "rollOut";
    static inline const std::string ROLL_OVER = "rollOver";
    static inline const std::string CLICK = "click";

    MouseEvent(std::string type, bool bubbles, double localX, double localY)
        : Event(std::move(type), bubbles), localX(localX), localY(localY) {}

    double localX;
    double localY;
    // The object the pointer moved from or to (roll and out/over events).
    std::weak_ptr<DisplayObject> relatedObject;
    // Keeps the origin alive while a handler holds the event for later (deferred callbacks).
    std::shared_ptr<DisplayObject> origin;

    double stageX() const;
    double stageY() const;
    // Sets the local position so that the stage position becomes (sx, sy).
    void setStagePosition(double sx, double sy);
};

// A timer tick or completion.
class TimerEvent : public Event {
  public:
    static inline const std::string TIMER = "timer";
    static inline const std::string TIMER_COMPLETE = "timerComplete";
    using Event::Event;
};

// Status of a native call or a service ("status" events with a code and a level text).
class StatusEvent : public Event {
  public:
    static inline const std::string STATUS = "status";
    StatusEvent(std::string type, std::string code, std::string level)
        : Event(std::move(type)), code(std::move(code)), level(std::move(level)) {}
    std::string code;
    std::string level;
};

// Errors of loaders and services: ioError, securityError, error.
class ErrorEvent : public Event {
  public:
    static inline const std::string IO_ERROR = "ioError";
    static inline const std::string SECURITY_ERROR = "securityError";
    static inline const std::string ERROR = "error";
    ErrorEvent(std::string type, std::string text, int errorID = 0)
        : Event(std::move(type)), text(std::move(text)), errorID(errorID) {}
    std::string text;
    int errorID;
};

}  // namespace rt
