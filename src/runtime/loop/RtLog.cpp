/*
 * Builds each log line and passes it to one shared sink, or to stderr while no sink is set. It
 * also shortens quoted input by counting UTF-8 characters, not bytes.
 */
#include "runtime/loop/RtLog.h"

#include <cstdio>

namespace rt {
namespace {
// A function-local static is built on first use, so logging works even during static
// initialisation.
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
void emit(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void rtWarn(const std::string& name, const std::string& text) {
    emit("[" + name + "] <WARNING> " + text);
}
void rtInfo(const std::string& name, const std::string& text) {
    emit("[" + name + "] " + text);
}
void rtError(const std::string& name, const std::string& text) {
    emit("[" + name + "] <ERROR> " + text);
}
void setRtLogSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

std::string cutToken(const std::string& token) {
    // Characters are counted in UTF-8: the cut never splits one.
    std::size_t chars = 0;
    for (std::size_t at = 0; at < token.size(); ++at) {
        // Continuation bytes (10xxxxxx) are passed over, so `at` stands on a character's first
        // byte below.
        if ((static_cast<unsigned char>(token[at]) & 0xC0) == 0x80) continue;
        // Reached at the start of the 81st character; a token of exactly 80 comes back whole.
        if (chars == QUOTED_MAX) return token.substr(0, at) + "…";
        ++chars;
    }
    return token;
}

std::string quotedToken(const std::string& token) {
    return "'" + cutToken(token) + "'";
}

}  // namespace rt
