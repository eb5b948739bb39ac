#pragma once

#include <string>
#include <vector>

#include "runtime/platform/PhoneService.h"

namespace rt {

// What the push service reports: the authorisation status after a prompt; the registration's
// steps (a new token, registering, success with the token, failure with a code and data, an
// error, unregistered); and notifications that reach the app.
class PushEvent : public Event {
  public:
    static inline const std::string AUTHORISATION_CHANGED = "push.authorisationChanged";
    static inline const std::string TOKEN_CHANGED = "push.tokenChanged";
    static inline const std::string REGISTERING = "push.registering";
    static inline const std::string REGISTER_SUCCESS = "push.registerSuccess";
    static inline const std::string REGISTER_FAILED = "push.registerFailed";
    static inline const std::string ERROR = "push.error";
    static inline const std::string UNREGISTERED = "push.unregistered";
    static inline const std::string NOTIFICATION = "push.notification";
    static inline const std::string NOTIFICATION_SELECTED = "push.notificationSelected";
    static inline const std::string ACTION = "push.action";
    static inline const std::string GROUP_SELECTED = "push.groupSelected";
    explicit PushEvent(std::string type) : Event(std::move(type)) {}
    std::string status;
    std::string token;
    std::string code;
    std::string data;
    // Notifications: the app's state, whether the notification started the app, its id, the
    // action chosen and the group's key.
    std::string state;
    bool startup = false;
    std::string id;
    std::string identifier;
    std::string groupKey;
};

// How the app sets the push service up.
struct PushSetup {
    struct Action {
        std::string identifier;
        std::string title;
    };
    struct Category {
        std::string identifier;
        std::vector<Action> actions;
    };
    struct Channel {
        std::string id;
        std::string name;
    };
    std::string service;  // PushService::APNS or FCM
    bool sandboxMode = false;
    bool showWhileActive = false;
    std::vector<Category> categories;
    std::vector<Channel> channels;
};

// The phone's push-notification service (APNs on iOS, FCM elsewhere). Absent unless a device
// side is installed: unsupported, status "unsupported", and nothing it is asked does anything.
class PushService : public PhoneService {
  public:
    static inline const std::string APNS = "apns";
    static inline const std::string FCM = "fcm";
    static inline const std::string NOT_DETERMINED = "not_determined";
    static inline const std::string DENIED = "denied";
    static inline const std::string AUTHORIZED = "authorized";
    static inline const std::string UNSUPPORTED = "unsupported";

    static PushService& service() { return InstalledService<PushService>::get(); }

    virtual bool isSupported() const { return false; }
    virtual std::string version() const { return ""; }
    virtual void setup(const PushSetup& /*setup*/) {}
    virtual std::string authorisationStatus() const { return UNSUPPORTED; }
    // Shows the system prompt; the answer comes as AUTHORISATION_CHANGED.
    virtual void requestAuthorisation() {}
    // Registers with the service; the steps come as the registration events.
    virtual void registerForNotifications() {}
    virtual bool canOpenDeviceSettings() const { return false; }
    virtual void openDeviceSettings() {}
    virtual void dispose() {}
};

}  // namespace rt
