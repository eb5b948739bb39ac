/*
 * Passes each line to Log under one name shared by the whole wrapper. The name sits in a
 * function-local static, so it is ready even for a line logged during static initialisation.
 */
#include "services/korvell/ump/UMPLog.h"

#include "util/Log.h"

namespace {
std::string& current() {
    static std::string name = "unknown";
    return name;
}
}  // namespace

void UMPLog::setName(const std::string& name) {
    current() = name;
}

const std::string& UMPLog::name() {
    return current();
}

void UMPLog::warning(const std::string& text) {
    Log::logWarning(current(), text);
}

void UMPLog::error(const std::string& text) {
    Log::logError(current(), text);
}
