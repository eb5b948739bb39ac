#include "util/Device.h"

#include <cstdio>
#include <regex>
#include <sstream>
#include <vector>

#include "runtime/platform/DeviceProfile.h"
#include "util/IosHardware.h"

namespace {

struct Cache {
    std::optional<std::string> os;
    std::optional<std::string> manufacturer;
    std::optional<std::string> platform;
    std::optional<std::optional<std::string>> osVersion;
    std::optional<std::string> model;
    std::string notch;   // "", "yes" or "no"
    std::string island;  // "", "yes" or "no"
    bool ipad = false;
};

Cache& cache() {
    static Cache c;
    return c;
}

const std::string& osText() {
    if (!cache().os) cache().os = rt::DeviceProfile::current().os;
    return *cache().os;
}

const std::string& manufacturerText() {
    if (!cache().manufacturer) cache().manufacturer = rt::DeviceProfile::current().manufacturer;
    return *cache().manufacturer;
}

bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The cached "yes"/"no" answer of an iOS model list; false off iOS, with nothing cached.
bool modelAnswer(std::string& slot, bool (*test)(const std::string&)) {
    if (!Device::isIos()) return false;
    if (slot.empty()) slot = test(*Device::hardware()) ? "yes" : "no";
    return slot == "yes";
}

const char* flag(bool b) {
    return b ? "true" : "false";
}

}  // namespace

const std::string& Device::osName() {
    Cache& c = cache();
    if (!c.platform) {
        if (contains(manufacturerText(), "iOS")) {
            c.platform = IOS;
            c.ipad = contains(osText(), "iPadOS");
        } else if (contains(manufacturerText(), "Android")) {
            c.platform = ANDROID;
        } else if (contains(osText(), "Windows")) {
            c.platform = WINDOWS;
        } else {
            c.platform = OTHER;
        }
    }
    return *c.platform;
}

bool Device::isIos() {
    return osName() == IOS;
}

bool Device::isAndroid() {
    return osName() == ANDROID;
}

bool Device::isWindows() {
    return osName() == WINDOWS;
}

bool Device::isIpad() {
    return isIos() && cache().ipad;
}

std::optional<std::string> Device::hardware() {
    if (!isIos()) return std::nullopt;
    Cache& c = cache();
    if (!c.model) {
        static const std::regex ipad("iPad[0-9]+,[0-9]+");
        static const std::regex iphone("iPhone[0-9]+,[0-9]+");
        std::smatch m;
        const std::string& os = osText();
        bool found = std::regex_search(os, m, isIpad() ? ipad : iphone);
        c.model = IosHardware::find(found ? m.str() : std::string());
    }
    return c.model;
}

bool Device::hasNotch() {
    return modelAnswer(cache().notch, &IosHardware::hasNotch);
}

bool Device::hasDynamicIsland() {
    return modelAnswer(cache().island, &IosHardware::hasDynamicIsland);
}

std::optional<std::string> Device::osVersion() {
    Cache& c = cache();
    if (c.osVersion) return *c.osVersion;
    size_t word = 0;  // 1-based position of the version word; 0: none to read
    if (isIpad())
        word = 2;
    else if (isIos())
        word = 3;
    else if (isWindows())
        word = 2;
    if (word == 0) {
        c.osVersion = std::optional<std::string>("-1");
    } else {
        std::istringstream in(osText());
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        c.osVersion = words.size() >= word ? std::optional<std::string>(words[word - 1])
                                           : std::optional<std::string>();
    }
    return *c.osVersion;
}

void Device::INFO() {
    const std::string rule(20, '=');
    std::ostringstream o;
    o << "\n" << rule << "\n Device: " << VERSION << "\n" << rule << "\n\n";
    o << "  osName    : " << osName() << "\n";
    o << "  osVersion : " << osVersion().value_or("") << "\n\n";
    o << "  isAndroid : " << flag(isAndroid()) << "\n";
    o << "  isIos     : " << flag(isIos()) << "\n";
    o << "  isIpad    : " << flag(isIpad()) << "\n";
    o << "  isWindows : " << flag(isWindows()) << "\n\n";
    o << "  hardware         : " << hardware().value_or("") << "\n";
    o << "  hasNotch         : " << flag(hasNotch()) << "\n";
    o << "  hasDynamicIsland : " << flag(hasDynamicIsland()) << "\n\n";
    o << "  os           : " << osText() << "\n";
    o << "  manufacturer : " << manufacturerText() << "\n\n";
    std::fputs(o.str().c_str(), stderr);
}

void Device::resetCache() {
    cache() = Cache{};
}
