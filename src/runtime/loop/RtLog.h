#pragma once

#include <functional>
#include <string>

namespace rt {

// The runtime's own log lines, in the game's format ("[name] <WARNING> text"). The game may
// route them through its own writer.
void rtWarn(const std::string& name, const std::string& text);
void rtInfo(const std::string& name, const std::string& text);
void rtError(const std::string& name, const std::string& text);
void setRtLogSink(std::function<void(const std::string& line)> sink);

// A token of outside input as a message shows it: cut after QUOTED_MAX characters with "…",
// so a huge token makes no huge line; quotedToken puts it in single quotes too.
constexpr std::size_t QUOTED_MAX = 80;
std::string cutToken(const std::string& token);
std::string quotedToken(const std::string& token);

}  // namespace rt
