#pragma once

#include "app/SystemBaseClass.h"

// The attribution service. This build reports nothing; it keeps the consent answer.
class MyTenjin : public SystemBaseClass {
  public:
    MyTenjin() : SystemBaseClass("MyTenjin") {}
    void updatePostbackConversionValue() {}
    void setOptInOut(bool optIn) { this->optIn = optIn; }
    bool optIn = false;
};
