/*
 * Sends each line to the common log first and then to the optional sink, which gets text and name
 * separately and in the opposite order.
 */
#include "util/ObjectLog.h"

#include "util/Log.h"

namespace ObjectLog {

void info(const std::string& name, const std::string& text, IFLogger* sink) {
    Log::logInfo(name, text);
    if (sink) sink->info(text, name);
}

void warning(const std::string& name, const std::string& text, IFLogger* sink) {
    Log::logWarning(name, text);
    if (sink) sink->warning(text, name);
}

void error(const std::string& name, const std::string& text, IFLogger* sink) {
    Log::logError(name, text);
    if (sink) sink->error(text, name);
}

}  // namespace ObjectLog
