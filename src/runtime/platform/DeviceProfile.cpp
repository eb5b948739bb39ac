#include "runtime/platform/DeviceProfile.h"

namespace rt {
namespace {
DeviceProfile& currentRef() {
    static DeviceProfile p = DeviceProfile::desktop();
    return p;
}
}  // namespace

DeviceProfile DeviceProfile::desktop() {
    // The game tells platforms apart by substrings of these texts; the desktop build is the
    // design's desktop platform, so it reports a desktop operating-system text.
    return {"desktop",
            "Windows (Linux desktop build)",
            "Linux desktop",
            "desktop",
            DesignStage::WIDTH,
            DesignStage::HEIGHT,
            96};
}

DeviceProfile DeviceProfile::ios() {
    return {"ios", "iPhone OS 17.4 iPhone15,2", "Apple iOS", "iPhone15,2", 1179, 2556, 460};
}

DeviceProfile DeviceProfile::android() {
    return {"android", "Linux 5.10.157-android13", "Android Linux", "Pixel 7", 1080, 2400, 416};
}

DeviceProfile DeviceProfile::byName(const std::string& name) {
    if (name == "ios") return ios();
    if (name == "android") return android();
    return desktop();
}

const DeviceProfile& DeviceProfile::current() {
    return currentRef();
}
void DeviceProfile::setCurrent(DeviceProfile profile) {
    currentRef() = std::move(profile);
}

}  // namespace rt
