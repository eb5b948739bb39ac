#include "ui/MyUtil.h"

#include "runtime/loop/Clock.h"
#include "ui/Tutility.h"
#include "util/Random.h"

namespace {
std::string lastChars(const std::string& s, std::size_t n) {
    return s.size() <= n ? s : s.substr(s.size() - n);
}
}  // namespace

std::string MyUtil::formatZero(double n, unsigned keta) {
    std::string sign;
    if (n < 0) {
        n = -n;
        sign = "-";
    }
    const std::string text = Tutility::numberToText(n);
    const std::size_t dot = text.find('.');
    const std::string zeros(25, '0');
    if (dot == std::string::npos) return sign + lastChars(zeros + text, keta);
    return sign + lastChars(zeros + text.substr(0, dot), keta) + "." + text.substr(dot + 1);
}

rt::Point MyUtil::getGlobalPoint(const rt::DisplayObject* obj) {
    return obj ? obj->localToGlobal({0, 0}) : rt::Point{};
}

int MyUtil::xGetRandom(int nMin, int nMax) {
    return Random::range(nMin, nMax);
}

double MyUtil::getElapsedTime(double prevTime) {
    if (prevTime < 0) return 0;
    const double elapsed = rt::Clock::wallMs() - prevTime;
    return elapsed < 0 ? 0 : elapsed;
}
