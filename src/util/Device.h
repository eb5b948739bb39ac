#pragma once

#include <optional>
#include <string>

// Which platform the app runs on, told apart by the platform's manufacturer and
// operating-system description texts; on iOS also the machine model and its screen shape.
// Every answer is worked out on first use and kept for the run.
class Device {
  public:
    static inline const std::string VERSION = "0.6.0";

    static const std::string& osName();
    static bool isIos();
    static bool isAndroid();
    static bool isWindows();
    static bool isIpad();
    // iOS only: the model name; none elsewhere.
    static std::optional<std::string> hardware();
    static bool hasNotch();
    static bool hasDynamicIsland();
    // The OS version word of the description; "-1" where there is none to read.
    static std::optional<std::string> osVersion();
    // Writes a summary block to the debug output.
    static void INFO();

    // Forgets every cached answer, for tests that swap the device profile.
    static void resetCache();

  protected:
    static inline const std::string IOS = "ios";
    static inline const std::string ANDROID = "android";
    static inline const std::string WINDOWS = "windows";
    static inline const std::string OTHER = "other";
};
