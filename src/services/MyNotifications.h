#pragma once

#include <string>

#include "app/SystemBaseClass.h"
#include "runtime/platform/PhoneServices.h"

// Local notifications; the game never switches them on, and this platform has none, so they
// stay off and every request is refused with a line.
class MyNotifications : public SystemBaseClass {
  public:
    MyNotifications() : SystemBaseClass("MyNotifications") {}

    bool isSupported() const {
        return rt::PhoneServices::isSupported(rt::PhoneServices::Service::LOCAL_NOTIFICATION);
    }
    // On this platform it stays off; elsewhere notificationsWhenActive would show them while
    // the app is in front.
    void initialize(bool notificationsWhenActive = false) {
        (void)notificationsWhenActive;
        if (!isSupported()) {
            logInfo("init() @ この端末はサポートされていません。");
            return;
        }
        enabled_ = true;
    }
    bool hasAuthorisation() const { return enabled_; }
    bool canOpenDeviceSettings() const { return false; }
    void openDeviceSettings() {
        logInfo(isSupported() ? "openDeviceSettings() @ サポートされていない機能です。"
                              : "openDeviceSettings() @ この端末はサポートされていません。");
    }
    // Refused while local notifications are off, or without a title, a message or a delay.
    void reserveNotification(const std::string& title, const std::string& message, int delaySec,
                             const std::string& channelId = "app_channel") {
        if (!enabled_ || title.empty() || message.empty() || delaySec <= 0 || channelId.empty()) {
            logWarning("reserveNotification() @ ローカル通知を予約できません。");
            return;
        }
    }
    void cancelReservedNotifications() { logDebug("cancelReservedNotifications() @ 無効です。"); }
    void dispose() override {
        if (isDisposed) return;
        SystemBaseClass::dispose();
    }

  private:
    bool enabled_ = false;
};
