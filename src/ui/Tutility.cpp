#include "ui/Tutility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "state/store/BaseSharedObject.h"
#include "ui/GameServices.h"
#include "ui/MyFile.h"
#include "ui/MyUtil.h"
#include "util/Log.h"
#include "util/Str.h"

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
    eachClip(container, [](rt::Clip& clip) { clip.stop(); });
}

void Tutility::eachClip(rt::DisplayObject* root, const std::function<void(rt::Clip&)>& fn,
                        bool withRoot) {
    auto* c = dynamic_cast<rt::Container*>(root);
    if (!c) return;
    if (auto* clip = dynamic_cast<rt::Clip*>(c); clip && withRoot) fn(*clip);
    // A snapshot: a frame script run by fn could change the children.
    const auto children = c->children();
    for (const auto& ch : children) eachClip(ch.get(), fn, true);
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
    return capture(clip, posX, posY, width, height, scale, 0x00FFFFFF, true);
}

rt::BitmapDataPtr Tutility::capture(rt::DisplayObject* clip, double posX, double posY, double width,
                                    double height, double scale, std::uint32_t background,
                                    bool smoothing) {
    const int w = std::max(1, static_cast<int>(width * scale));
    const int h = std::max(1, static_cast<int>(height * scale));
    auto picture = std::make_shared<rt::BitmapData>(w, h, (background >> 24) != 0xFF, background);
    if (clip)
        picture->draw(*clip,
                      rt::Matrix::translate(-posX, -posY).then(rt::Matrix::scale(scale, scale)),
                      smoothing);
    return picture;
}

void Tutility::mcExceptAllMouseEnaChildFalse(rt::Container* clip,
                                             const std::vector<rt::DisplayObject*>& keep) {
    if (!clip) return;
    for (const auto& child : clip->children()) {
        auto* c = dynamic_cast<rt::Container*>(child.get());
        const bool kept = std::find(keep.begin(), keep.end(), child.get()) != keep.end();
        if (c) c->setMouseChildren(false);
        if (!kept || !c) child->setMouseEnabled(false);
    }
}

rt::BitmapDataPtr Tutility::bitmapDataResize(const rt::BitmapData& picture, double scale) {
    return scaledCopy(picture, scale, true, 0x00000000);
}

rt::BitmapDataPtr Tutility::scaledCopy(const rt::BitmapData& picture, double scale, bool smoothing,
                                       std::uint32_t background) {
    const int w = std::max(1, static_cast<int>(picture.width() * scale));
    const int h = std::max(1, static_cast<int>(picture.height() * scale));
    auto out = std::make_shared<rt::BitmapData>(w, h, true, background);
    rt::BitmapDataPtr source = picture.clone();
    rt::Bitmap shown(source, smoothing);
    out->draw(shown, rt::Matrix::scale(scale, scale), smoothing);
    return out;
}

int Tutility::getRandom(int min, int max) {
    return MyUtil::xGetRandom(min, max);
}

void Tutility::checkPlaying(rt::DisplayObject* container) {
    std::string description;
    eachClip(container, [&](rt::Clip& clip) {
        if (clip.isPlaying())
            description += clip.name() + " " + std::to_string(clip.currentFrame()) + "\n";
    });
}

void Tutility::_playAllMovieClips(rt::DisplayObject* container) {
    eachClip(container, [](rt::Clip& clip) { clip.play(); });
}

void Tutility::mcNextFrame(rt::Clip* clip) {
    if (!clip) return;
    if (clip->currentFrame() >= clip->totalFrames())
        clip->gotoAndStop(1);
    else
        clip->gotoAndStop(clip->currentFrame() + 1);
}

namespace {
std::string albumFile(const GameServices& root, int no) {
    return root.appPrefix + "_" + std::to_string(no) + ".png";
}
}  // namespace

bool Tutility::bitmapDataSave(GameServices* root, const rt::BitmapData& picture, int no) {
    if (!root || no < 0) return false;
    auto png = picture.encodePng();
    if (!png || !MyFile(albumFile(*root, no)).write_new(*png)) return false;
    if (BaseSharedObject* so = root->so) {
        const Value& saved = so->data.get("stageBitmapDataNo");
        Value::IntVec numbers;
        if (const auto* v = saved.getIf<Value::IntVec>()) numbers = *v;
        if (static_cast<int>(numbers.size()) <= no)
            numbers.resize(static_cast<std::size_t>(no) + 1);
        numbers[static_cast<std::size_t>(no)] = no;
        so->data["stageBitmapDataNo"] = numbers;
        so->flush();
    }
    return true;
}

void Tutility::bitmapDataDelete(GameServices* root, int no) {
    if (!root || no < 0) return;
    MyFile file(albumFile(*root, no));
    if (!file.exists()) return;
    file._delete();
    if (BaseSharedObject* so = root->so) {
        Value& album = so->data["album_maisu"];
        if (auto* v = album.getIf<Value::IntVec>(); v && no < static_cast<int>(v->size()))
            v->erase(v->begin() + no);
        else if (auto* l = album.getIf<Value::List>(); l && no < static_cast<int>(l->size()))
            l->erase(l->begin() + no);
        so->flush();
    }
}

std::string Tutility::getCommaString(long long n) {
    return Str::numberFormat(static_cast<double>(n));
}

void Tutility::ougiCircle(rt::Sprite* clip, double x, double y, double radius, double startDeg,
                          double sweepDeg, std::uint32_t lineColor, double lineThickness,
                          std::uint32_t fillColor, double fillAlpha) {
    if (!clip) return;
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kMaxPieceDeg = 2;
    rt::Graphics& g = clip->graphics;
    if (lineThickness > 0)
        g.lineStyle(lineThickness, lineColor);
    else
        g.lineStyleNone();
    g.beginFill(fillColor, fillAlpha);
    g.moveTo(x, y);
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweepDeg) / kMaxPieceDeg)));
    for (int i = 0; i <= pieces; ++i) {
        const double a = (startDeg + sweepDeg * i / pieces) * kPi / 180;
        g.lineTo(x + radius * std::cos(a), y + radius * std::sin(a));
    }
    g.lineTo(x, y);
    g.endFill();
}
