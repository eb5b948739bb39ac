#pragma once

#include <string>

#include "util/IFLogger.h"

// A line of a named object's log: written to the debug output first, then handed to the
// object's sink, if it has one. Debug lines take the info form.
namespace ObjectLog {
void info(const std::string& name, const std::string& text, IFLogger* sink);
void warning(const std::string& name, const std::string& text, IFLogger* sink);
void error(const std::string& name, const std::string& text, IFLogger* sink);
}  // namespace ObjectLog
