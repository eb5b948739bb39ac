#include "ui/Sutility.h"

#include <cmath>

#include "util/Str.h"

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

rt::BitmapDataPtr Sutility::grayscale_filter(const rt::BitmapData& picture) {
    rt::BitmapDataPtr copy = picture.clone();
    if (!copy) return copy;
    copy->lock();
    for (int y = 0; y < copy->height(); ++y) {
        for (int x = 0; x < copy->width(); ++x) {
            const std::uint32_t p = copy->getPixel32(x, y);
            const std::uint32_t a = p >> 24;
            if (a == 0) continue;
            const std::uint32_t g = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            copy->setPixel32(x, y, (a << 24) | (g << 16) | (g << 8) | g);
        }
    }
    copy->unlock();
    return copy;
}
