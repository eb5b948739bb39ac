#pragma once

#include <string>
#include <vector>

#include "runtime/platform/PhoneService.h"

namespace rt {

// What the remote-notification subscription reports: the device token, a notification, and
// its status events (a code and a level text).
class RemoteNotifierEvent : public Event {
  public:
    static inline const std::string TOKEN = "remoteNotifier.token";
    static inline const std::string NOTIFICATION = "remoteNotifier.notification";
    static inline const std::string STATUS = "remoteNotifier.status";
    explicit RemoteNotifierEvent(std::string type) : Event(std::move(type)) {}
    std::string token;
    std::string data;
    std::string code;
    std::string level;
};

// The runtime's subscription to remote notifications, which gives an iOS device its token.
// Absent unless a device side is installed: no notification style is supported and a
// subscription brings nothing.
class RemoteNotifier : public PhoneService {
  public:
    static RemoteNotifier& service() { return InstalledService<RemoteNotifier>::get(); }

    virtual bool isSupported() const { return false; }
    // The styles the player allows ("alert", "badge", "sound"); none when refused.
    virtual std::vector<std::string> supportedNotificationStyles() const { return {}; }
    // Subscribes with those styles; the token comes as TOKEN.
    virtual void subscribe(const std::vector<std::string>& /*styles*/) {}
};

}  // namespace rt
