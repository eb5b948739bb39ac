#pragma once

#include <string>
#include <vector>

#include "runtime/platform/PhoneService.h"

namespace rt {

// What the local-notification service reports: a change of permission, and a notification
// that arrived, was selected, had an action chosen, or whose group was selected.
class LocalNotificationEvent : public Event {
  public:
    static inline const std::string AUTHORISATION_CHANGED = "localNotification.authorisation";
    static inline const std::string RECEIVED = "localNotification.received";
    static inline const std::string SELECTED = "localNotification.selected";
    static inline const std::string ACTION = "localNotification.action";
    static inline const std::string GROUP_SELECTED = "localNotification.groupSelected";
    explicit LocalNotificationEvent(std::string type) : Event(std::move(type)) {}
    std::string status;
    // The app's state ("active", "inactive", "background") and whether the notification
    // started the app.
    std::string state;
    bool startup = false;
    int id = 0;
    std::string identifier;
    std::string groupKey;
    std::vector<std::string> payloads;
};

// One notification to show after a delay.
struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string smallIcon;
    std::string alert;
    std::string title;
    std::string body;
    int delaySeconds = 0;
};

struct LocalNotificationSetup {
    struct Channel {
        std::string id;
        std::string name;
    };
    bool notificationsWhenActive = false;
    std::vector<Channel> channels;
};

// The phone's local notifications. Absent unless a device side is installed: unsupported,
// never permitted, and nothing it is asked does anything.
class LocalNotificationService : public PhoneService {
  public:
    static LocalNotificationService& service() {
        return InstalledService<LocalNotificationService>::get();
    }

    virtual bool isSupported() const { return false; }
    virtual std::string version() const { return ""; }
    virtual void setup(const LocalNotificationSetup& /*setup*/) {}
    virtual bool hasAuthorisation() const { return false; }
    virtual void schedule(const LocalNotification& /*notification*/) {}
    virtual void cancelAll() {}
    virtual void setBadgeNumber(int /*number*/) {}
    virtual bool canOpenDeviceSettings() const { return false; }
    virtual void openDeviceSettings() {}
    virtual void dispose() {}
};

}  // namespace rt
