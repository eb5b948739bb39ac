#pragma once

#include "app/SystemBaseClass.h"

// The analytics service; started once.
class MyFirebase : public SystemBaseClass {
  public:
    MyFirebase() : SystemBaseClass("MyFirebase") {}
    void initialize() {
        if (initialized) return;
        initialized = true;
    }
    bool initialized = false;
};
