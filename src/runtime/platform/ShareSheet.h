#pragma once

#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Event.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Scheduler.h"

namespace rt {

// What the player did with a share sheet: "complete", "cancel" and "failed" carry the chosen
// activity and the error; "close" comes last, once per sheet that opened.
class ShareSheetEvent : public Event {
  public:
    static inline const std::string COMPLETE = "complete";
    static inline const std::string CANCEL = "cancel";
    static inline const std::string FAILED = "failed";
    static inline const std::string CLOSE = "close";
    ShareSheetEvent(std::string type, std::string activityType, std::string error)
        : Event(std::move(type)), activityType(std::move(activityType)), error(std::move(error)) {}
    std::string activityType;
    std::string error;
};

// The phone's system share sheet. Phones have one; the desktop has none. No phone runtime
// lies under this program, so on the phone profiles this is the sheet's double: it records
// what it was given and reports the player's choice when told to (tests), or else, like a
// player who looks and swipes it away, cancels and closes after autoDismissMs of clock time,
// so a scripted run never stays suspended.
class ShareSheet : public EventDispatcher {
  public:
    static inline const std::string VERSION = "1.0.0";
    // True on the phone profiles.
    static bool isSupported();

    // Shows the sheet with the text, the picture (may be none) and the link (may be ""):
    // "" when it opened, else the error text; a sheet that did not open reports nothing.
    std::string open(const std::string& text, const BitmapDataPtr& picture,
                     const std::string& link);
    bool isOpen() const { return open_; }

    // --- the double's controls, for tests ------------------------------------------------
    struct Share {
        std::string text;
        BitmapDataPtr picture;
        std::string link;
    };
    // Every sheet that opened, oldest first.
    std::vector<Share> shares;
    // The next open fails with this error text ("" for none).
    std::string failNextOpen;
    // 0 keeps the sheet up until finish() is called.
    double autoDismissMs = 2000;
    // The player's choice (COMPLETE, CANCEL or FAILED), then the close.
    void finish(const std::string& outcome, const std::string& activityType = "",
                const std::string& error = "");

  private:
    TaskId dismiss_ = 0;
    bool open_ = false;
    Lifetime life_;
};

}  // namespace rt
