#include "ui/Sutility.h"

#include <cmath>

#include "app/Str.h"

namespace {
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

std::string Sutility::secHenkan(double seconds) {
    // An infinite count has no remainder; it reads like no number at all.
    if (!(seconds > 0) || std::isinf(seconds)) return "00:00";
    const int r = static_cast<int>(std::fmod(seconds, 3600));
    return twoDigits(r / 60) + ":" + twoDigits(r % 60);
}

std::string Sutility::kaigyo_henkan(const std::string& str) {
    return Str::replaceAll(Str::replaceAll(str, "@", "\r"), "＠", "\r");
}
