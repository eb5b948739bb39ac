#pragma once

#include <functional>
#include <string>

namespace rt {

// The runtime's own log lines, in the game's format ("[name] <WARNING> text"). The game may
// route them through its own writer.
void rtWarn(const std::string& name, const std::string& text);
void rtInfo(const std::string& name, const std::string& text);
void setRtLogSink(std::function<void(const std::string& line)> sink);

}  // namespace rt
