#pragma once

#include "app/SystemBaseClass.h"

// The event upload. This build queues nothing; on suspension it saves its (empty) queue with
// a flush, which also writes what the scene saved just before.
class MyAnalytics : public SystemBaseClass {
  public:
    MyAnalytics() : SystemBaseClass("MyAnalytics") {}
    void onDeactivate() override {
        SystemBaseClass::onDeactivate();
        setForDB("System.SendWaitingEvents", std::string(), true);
    }
};
