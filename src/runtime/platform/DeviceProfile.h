#pragma once

#include "runtime/display/DesignStage.h"

#include <string>

namespace rt {

// What the platform says about the machine. The desktop profile reports a desktop
// operating-system text so the game takes its desktop paths; tests swap in a phone profile.
struct DeviceProfile {
    std::string name;                      // "desktop", "ios", "android"
    std::string os;                        // operating-system description text
    std::string manufacturer;              // manufacturer description text
    std::string model;                     // model identifier (e.g. "iPhone15,2")
    int screenWidth = DesignStage::WIDTH;  // screen resolution in pixels
    int screenHeight = DesignStage::HEIGHT;
    int dpi = 96;                 // the screen's dots per inch
    std::string language = "ja";  // the system language, as a language code

    static DeviceProfile desktop();
    static DeviceProfile ios();
    static DeviceProfile android();
    // "desktop", "ios" or "android"; anything else gives the desktop profile.
    static DeviceProfile byName(const std::string& name);

    static const DeviceProfile& current();
    static void setCurrent(DeviceProfile profile);
};

}  // namespace rt
