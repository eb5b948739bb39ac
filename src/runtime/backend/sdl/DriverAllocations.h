#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rt {

// Display and GL drivers loaded by SDL keep allocations until exit in modules they unload
// themselves, where a leak report can name nothing. Under the sanitizer build those allocations
// are not tracked; elsewhere this does nothing.
class DriverAllocations {
  public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    // Not trivial, so a guard that only marks a scope is no unused variable.
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace rt
