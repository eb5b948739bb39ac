#include "ui/Tutility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "runtime/display/Clip.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "Tutility";

std::vector<std::string> buildUnits() {
    std::vector<std::string> units;
    for (char c = 'A'; c <= 'Z'; ++c) units.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) units.push_back(std::string("A") + c);
    return units;
}

std::string fontElement(const std::string& attr, const std::string& value,
                        const std::string& text) {
    return "<font " + attr + "=\"" + value + "\">" + text + "</font>";
}
}  // namespace

const std::string& Tutility::unitOf(int divisions) {
    static const std::vector<std::string> units = buildUnits();
    if (divisions < 0) divisions = 0;
    if (divisions >= UNIT_COUNT) divisions = UNIT_COUNT - 1;
    return units[divisions];
}

std::string Tutility::numberToText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    // Fixed notation of a double needs at most 309 integer digits plus the shortest fraction.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

Tutility::MoneyTexts Tutility::convertMoneyStyle(double value, bool spaceFlg) {
    double t = value;
    int count = 0;
    // Step by step on purpose: the rounding of each division shows in the result (1e33 reads
    // 999.99 K). The last unit is "AZ"; there the division stops.
    while (t / 1000 >= 1 && count < UNIT_COUNT - 1) {
        t = t / 1000;
        ++count;
    }
    t = std::floor(t * 100) / 100;

    const std::string text = numberToText(t);
    const std::size_t dot = text.find('.');
    std::string integer = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (spaceFlg)
        while (integer.size() < 3) integer = " " + integer;

    std::string decimals;
    if (t > 999) {
        integer = "999";
        decimals = "99";
    } else {
        decimals = fraction;
        while (decimals.size() < 2) decimals += "0";
    }
    return {integer, decimals, unitOf(count)};
}

std::string Tutility::moneyPlainForm(const MoneyTexts& m) {
    return m[0] + "." + m[1] + fontElement("color", UNIT_COLOR, m[2]);
}

std::string Tutility::moneyPerSecondForm(const MoneyTexts& m) {
    return moneyPlainForm(m) + "/秒";
}

std::string Tutility::moneySmallDecimalsForm(const MoneyTexts& m, const std::string& size) {
    return m[0] + "." + fontElement("size", size, m[1]) + fontElement("color", UNIT_COLOR, m[2]);
}

void Tutility::toEnabled(rt::DisplayObject* clip, bool enabled) {
    if (!clip) return;
    if (auto* c = dynamic_cast<rt::Container*>(clip)) c->setMouseChildren(enabled);
    clip->setMouseEnabled(enabled);
}

void Tutility::_stopAllMovieClips(rt::DisplayObject* container) {
    auto* c = dynamic_cast<rt::Container*>(container);
    if (!c) return;
    if (auto* clip = dynamic_cast<rt::Clip*>(c)) clip->stop();
    // A snapshot: a frame script run by a stop could change the children.
    const auto children = c->children();
    for (const auto& ch : children) _stopAllMovieClips(ch.get());
}

void Tutility::changeColor(rt::DisplayObject* clip, const std::string& colorCode,
                           double lightness) {
    if (!clip) return;
    unsigned rgb = 0;
    const bool prefixed = colorCode.size() == 8 && colorCode.compare(0, 2, "0x") == 0;
    const char* end = colorCode.data() + colorCode.size();
    if (!prefixed || std::from_chars(colorCode.data() + 2, end, rgb, 16).ptr != end) {
        Log::logWarning(kLogName, "changeColor: not a colour code: " + colorCode);
        return;
    }
    rt::ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - lightness;
    ct.redOffset = ((rgb >> 16) & 0xFF) * lightness;
    ct.greenOffset = ((rgb >> 8) & 0xFF) * lightness;
    ct.blueOffset = (rgb & 0xFF) * lightness;
    clip->setColorTransform(ct);
    clip->setAlpha(1);
}

rt::BitmapDataPtr Tutility::mcToBitmapData(rt::DisplayObject* clip, double posX, double posY,
                                           double width, double height, double scale) {
    const int w = std::max(1, static_cast<int>(width * scale));
    const int h = std::max(1, static_cast<int>(height * scale));
    auto picture = std::make_shared<rt::BitmapData>(w, h, true, 0x00FFFFFF);
    if (clip)
        picture->draw(
            *clip, rt::Matrix::translate(-posX, -posY).then(rt::Matrix::scale(scale, scale)), true);
    return picture;
}
