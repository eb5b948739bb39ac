/*
 * Puts the name and severity mark in front of a text and sends the finished line to standard error
 * and then to the tap, both held in state shared by the whole process.
 */
#include "util/Log.h"

#include <cstdio>

namespace {
Log::Tap g_tap;
bool g_quiet = false;
}  // namespace

Log::Log(std::string level, double time, std::string message, std::string name)
    : level_(std::move(level)), time_(time), message_(std::move(message)), name_(std::move(name)) {}

void Log::logInfo(const std::string& name, const std::string& text) {
    write("[" + name + "] " + text);
}

void Log::logWarning(const std::string& name, const std::string& text) {
    write("[" + name + "] <WARNING> " + text);
}

void Log::logError(const std::string& name, const std::string& text) {
    write("[" + name + "] <ERROR> " + text);
}

void Log::setTap(Tap tap) {
    g_tap = std::move(tap);
}

void Log::setQuiet(bool quiet) {
    g_quiet = quiet;
}

void Log::write(const std::string& line) {
    if (!g_quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    // Outside the quiet check, so silencing leaves the tap working; calling an empty std::function
    // would throw.
    if (g_tap) g_tap(line);
}
