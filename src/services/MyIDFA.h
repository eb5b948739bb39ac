#pragma once

#include <optional>
#include <string>

#include "app/Device.h"
#include "app/SystemBaseClass.h"
#include "runtime/loop/Scheduler.h"

// The advertising identifier: on the desktop a dummy one, one second after construction.
class MyIDFA : public SystemBaseClass {
  public:
    MyIDFA() : SystemBaseClass("MyIDFA") {
        if (Device::isWindows())
            rt::callLater(
                1000, [this] { idfa = "dummy-idfa"; }, life_.token());
    }
    std::optional<std::string> idfa;

  private:
    rt::Lifetime life_;
};
