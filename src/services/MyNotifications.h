#pragma once

#include "app/SystemBaseClass.h"

// Local notifications; the game never switches them on, so they stay off.
class MyNotifications : public SystemBaseClass {
  public:
    MyNotifications() : SystemBaseClass("MyNotifications") {}
    void cancelReservedNotifications() { logDebug("cancelReservedNotifications() @ 無効です。"); }
    void dispose() override {
        if (isDisposed) return;
        SystemBaseClass::dispose();
    }
};
