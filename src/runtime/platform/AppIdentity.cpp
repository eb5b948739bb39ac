/*
 * Keeps the program's one identity and reads its settings from the environment, under names built
 * from the identity's current name.
 */
#include "runtime/platform/AppIdentity.h"

#include <cctype>
#include <cstdlib>

namespace rt {
namespace {
AppIdentity& currentRef() {
    static AppIdentity identity;
    return identity;
}
}  // namespace

const AppIdentity& AppIdentity::current() {
    return currentRef();
}

void AppIdentity::set(AppIdentity identity) {
    currentRef() = std::move(identity);
}

std::string AppIdentity::settingName(const std::string& key) const {
    std::string prefix = name;
    // toupper() is undefined for negative values, hence the unsigned cast. The key is appended as
    // given.
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return prefix + "_" + key;
}

std::string AppIdentity::setting(const std::string& key) const {
    const char* v = std::getenv(settingName(key).c_str());
    // getenv() returns null for an unset variable, which must not reach std::string.
    return v ? v : "";
}

}  // namespace rt
