#pragma once

#include "app/SystemBaseClass.h"

// Privacy consent. This build asks for none: consent counts as obtained, ads as allowed.
class MyUMP : public SystemBaseClass {
  public:
    MyUMP() : SystemBaseClass("MyUMP") {}
    bool isConsentObtained() const { return true; }
    bool canRequestAds() const { return true; }
};
