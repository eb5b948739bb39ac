#pragma once

namespace rt {

// The phone's own services. This runtime has none of them, so every support test answers
// false, on every device profile; the game's wrappers then take their unsupported path. (The
// share sheet has a double of its own: ShareSheet.)
class PhoneServices {
  public:
    enum class Service { PUSH, LOCAL_NOTIFICATION, TRACKING, ANALYTICS };
    static bool isSupported(Service service);
};

}  // namespace rt
