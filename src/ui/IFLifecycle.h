#pragma once

#include <string>

class IFAdImpressions;
class IFEventUpload;
class IFLocalNotifications;
class IFNotificationSettings;
class IFShare;

// What the parts below the app frame may ask of the app's lifecycle (MainShori): a system
// suspension and its end around a full-screen video or the share sheet, the platform services it
// builds, as those parts see them, and the screen geometry and the app version it publishes at
// start-up.
class IFLifecycle {
  public:
    virtual ~IFLifecycle() { withdraw(); }
    IFLifecycle(const IFLifecycle&) = delete;
    IFLifecycle& operator=(const IFLifecycle&) = delete;

    // The running app's lifecycle: the first one built, while it lives; null before and after.
    static IFLifecycle* running() { return running_; }
    // One of the running lifecycle's parts, as `partOfRunning(&IFLifecycle::eventUpload)`; null
    // where no lifecycle runs or it has not built that part.
    template <class Part>
    static Part* partOfRunning(Part* (IFLifecycle::*part)()) {
        return running_ ? (running_->*part)() : nullptr;
    }

    virtual void activate(bool fromSystem = true) = 0;
    virtual void deactivate(bool fromSystem = true) = 0;

    // Each null until the lifecycle has built it.
    virtual IFEventUpload* eventUpload() = 0;
    virtual IFShare* shareService() = 0;
    virtual IFNotificationSettings* pushSettings() = 0;
    virtual IFLocalNotifications* localNotifications() = 0;
    virtual IFAdImpressions* adImpressions() = 0;

    // Set once at start-up: the app's version; the stage's size in screen pixels; the
    // screen's resolution; the display size fitted to the screen's proportions; the screen
    // pixels per display unit.
    static inline std::string vNo;
    static inline double STAGE_WIDTH = 0;
    static inline double STAGE_HEIGHT = 0;
    static inline double screenResolutionX = 0;
    static inline double screenResolutionY = 0;
    static inline double originalDisplayWidth = 0;
    static inline double originalDisplayHeight = 0;
    static inline double screenScale = 1;

  protected:
    IFLifecycle() = default;
    // Becomes the running lifecycle unless one already is; true when it did.
    bool claimRunning() {
        if (running_) return false;
        running_ = this;
        return true;
    }
    // No longer the running lifecycle (while its parts are taken down, none is).
    void withdraw() {
        if (running_ == this) running_ = nullptr;
    }

  private:
    static inline IFLifecycle* running_ = nullptr;
};
