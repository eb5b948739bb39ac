#pragma once

#include "app/SystemBaseClass.h"

// Push notifications. This build registers nothing.
class MyPushNotifications : public SystemBaseClass {
  public:
    MyPushNotifications() : SystemBaseClass("MyPushNotifications") {}
    void initialize() { initialized = true; }
    void checkAuthStatusUpdate() {}
    bool initialized = false;
};
