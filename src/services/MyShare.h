#pragma once

#include "app/SystemBaseClass.h"

// The system share sheet. This build has no sheet to open.
class MyShare : public SystemBaseClass {
  public:
    MyShare() : SystemBaseClass("MyShare") {}
};
