#include "runtime/loop/RtLog.h"

#include <cstdio>

namespace rt {
namespace {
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
void setRtLogSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

}  // namespace rt
