#pragma once

#include "app/Device.h"
#include "app/SystemBaseClass.h"
#include "runtime/platform/PhoneServices.h"

// Push notifications. This build registers nothing: the platform offers no push service, so
// every operation takes its unsupported path.
class MyPushNotifications : public SystemBaseClass {
  public:
    MyPushNotifications() : SystemBaseClass("MyPushNotifications") {}
    void initialize() { initialized = true; }
    void checkAuthStatusUpdate() {}
    bool initialized = false;

    bool isSupported() const {
        return rt::PhoneServices::isSupported(rt::PhoneServices::Service::PUSH);
    }
    // False before the service is set up; on iOS the saved permission flag.
    bool hasAuthorisation() {
        if (!initialized) return false;
        if (Device::isIos()) return getFromDB("System.PnPushFlg", 0).toInt() == 1;
        return false;
    }
    bool canOpenDeviceSettings() const { return false; }
    void openDeviceSettings() {
        logInfo(isSupported() ? "openDeviceSettings() @ サポートされていない機能です。"
                              : "openDeviceSettings() @ この端末はサポートされていません。");
    }
};
