/*
 * Collects helpers for time and money texts, bitmap filters, curve points, text trimming, sorting
 * and clip control. The date helpers build on localNow, the money texts on oldMoney, the curves on
 * bezier and the text cutters on characters, so a change in one of these reaches all its callers.
 * getLoginBounus also writes to the saved data, and toru_camera writes a file.
 */
#include "ui/Sutility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/loop/Clock.h"
#include "state/store/BaseSharedObject.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "ui/IFPlatformServices.h"
#include "ui/MyFile.h"
#include "ui/Tutility.h"
#include "util/NumberText.h"
#include "util/Str.h"

namespace {
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

// Minutes and seconds only: whole hours are dropped, so 3725 leaves 125 and reads "02:05". NaN
// fails the first test and gives "00:00".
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
            // Plain average of the three channels, cut to a whole number: opaque red has 255 / 3 =
            // 85 and becomes 0xFF555555. The alpha is kept.
            const std::uint32_t g = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            copy->setPixel32(x, y, (a << 24) | (g << 16) | (g << 8) | g);
        }
    }
    copy->unlock();
    return copy;
}

void Sutility::time_keisoku() {
    volatile double sink = 0;
    for (int i = 0; i < 1000000; ++i) sink = _test(i * 0.5) + _test2(i * 0.5);
    (void)sink;
}

double Sutility::_test(double x) {
    return std::round(x);
}

double Sutility::_test2(double x) {
    return std::floor(x + 0.5);
}

// NaN and the infinities give 0, -5.7 gives 5, and 4294967297 wraps to 1.
int Sutility::single_abs(double x) {
    if (!std::isfinite(x)) return 0;
    // As a 32-bit whole number: cut toward zero, then wrapped.
    const auto wrapped = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<long long>(std::fmod(std::trunc(x), 4294967296.0))));
    // The lowest 32-bit value has no positive counterpart and std::abs on it would overflow, so it
    // is returned as it is, still negative.
    return wrapped == INT32_MIN ? wrapped : std::abs(wrapped);
}

bool Sutility::changeColor(rt::DisplayObject* clip, const std::string& colorName,
                           double lightness) {
    static const std::pair<const char*, const char*> kColors[] = {
        {"黒", "0x000000"}, {"赤", "0xFF0000"}, {"青", "0x0000FF"}, {"黄", "0xFFFF00"},
        {"緑", "0x008000"}, {"紫", "0x800080"}, {"茶", "0xA52A2A"}};
    for (const auto& [name, code] : kColors) {
        if (colorName != name) continue;
        Tutility::changeColor(clip, code, lightness);
        return true;
    }
    return false;
}

// Only the lowest byte, blue, decides: 0 turns white and any other value black, whatever the
// alpha. Opaque black therefore comes out white.
rt::BitmapDataPtr Sutility::threshold_filter(const rt::BitmapData& picture) {
    auto out =
        std::make_shared<rt::BitmapData>(picture.width(), picture.height(), false, 0xFF000000);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            out->setPixel32(x, y, (picture.getPixel32(x, y) & 0xFF) == 0 ? 0xFFFFFFFF : 0xFF000000);
    return out;
}

namespace {
std::tm localNow() {
    const auto t = static_cast<std::time_t>(std::floor(rt::Clock::wallMs() / 1000));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

// "last_login" holds four numbers: a count of login days, then year, month and day. A new day
// returns true and raises the count by one; days missed in between do not reset it.
bool Sutility::getLoginBounus(GameServices* root) {
    BaseSharedObject* so = root ? root->so : nullptr;
    if (!so) return false;
    const std::tm tm = localNow();
    const Value::IntVec today{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    const auto* saved = so->data.get("last_login").getIf<Value::IntVec>();
    // A missing entry, another type or a short list is treated as the first login, and the count
    // starts at 1.
    if (!saved || saved->size() < 4) {
        so->data["last_login"] = Value::IntVec{1, today[0], today[1], today[2]};
        return true;
    }
    const Value::IntVec stored(saved->begin() + 1, saved->begin() + 4);
    // Vectors compare element by element, year first, so day 1 of a new month beats day 31 of the
    // last. The same day or a clock set back gives false.
    if (!(today > stored)) return false;
    so->data["last_login"] = Value::IntVec{(*saved)[0] + 1, today[0], today[1], today[2]};
    return true;
}

Sutility::DayData Sutility::getDayData(int heisei) {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    const std::tm tm = localNow();
    DayData d;
    d.year = tm.tm_year + 1900;
    // Works on the last three digits: 2018 leaves 18, plus 12 gives year 30 of the era.
    if (heisei != 0) d.year = d.year % 1000 + 12;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.weekday = kWeekdays[tm.tm_wday];
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = static_cast<int>(std::fmod(rt::Clock::wallMs(), 1000));
    return d;
}

std::vector<std::string> Sutility::getDayDataTXT(int heisei) {
    const DayData d = getDayData(heisei);
    return {std::string(heisei != 0 ? "平成" : "西暦") + std::to_string(d.year) + "年",
            std::to_string(d.month) + "月",
            std::to_string(d.day) + "日",
            d.weekday + "曜日",
            std::to_string(d.hour) + "時",
            std::to_string(d.minute) + "分",
            std::to_string(d.second) + "秒",
            std::to_string(d.millisecond) + "ミリ秒"};
}

std::string Sutility::changeMoziSize(const std::string& text, int flg) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, and changing one would break
        // the character.
        if (u >= 0x80) continue;
        c = static_cast<char>(flg == 1 ? std::tolower(u) : std::toupper(u));
    }
    return out;
}

// (3.14159, 2) goes through 314.159 and 314 to 3.14; halves round away from zero. Negative digits
// round to tens or hundreds: (1234, -2) gives 1200.
double Sutility::ketaMarume(double number, int digits) {
    const double f = std::pow(10.0, digits);
    return std::round(number * f) / f;
}

double Sutility::ketaMarume_str(const std::string& number, int digits) {
    return ketaMarume(NumberText::parse(number).value_or(std::nan("")), digits);
}

std::string Sutility::kyoriHenkan(double metres) {
    if (metres >= 1000) return NumberText::format(metres / 1000) + "km";
    return NumberText::format(metres) + "m";
}

namespace {
constexpr double kOldMoneyCap = 9.99999e77;

std::string oldUnit(int divisions) {
    if (divisions < 26) return std::string(1, static_cast<char>('A' + divisions));
    const char c = static_cast<char>('A' + std::min(divisions - 26, 25));
    return std::string(2, c);
}

// Whole part, three decimals and the unit; rounded or cut.
std::array<std::string, 3> oldMoney(double amount, bool round) {
    // Written as a negated comparison so that NaN lands here too, along with everything from the
    // cap up.
    if (!(amount < kOldMoneyCap)) return {"999", "999", "Z"};
    double v = std::max(amount, 0.0);
    int divisions = 0;
    // 1234567 takes two divisions to reach 1.234567, so when cut the parts are "1", "234" and "C".
    // Negative amounts start from 0 and give "0", "000" and "A".
    while (v >= 1000 && divisions < 51) {
        v /= 1000;
        ++divisions;
    }
    long long thousandths =
        static_cast<long long>(round ? std::round(v * 1000) : std::floor(v * 1000));
    // Rounding can reach a full 1000 of a unit: 999999.9 becomes 999.9999, then 1000000
    // thousandths. That is restated as 1000 thousandths of the next unit, "1.000" with "C" instead
    // of "1000.000" with "B".
    if (thousandths >= 1000000 && divisions < 51) {
        thousandths = static_cast<long long>(round ? std::round(v) : std::floor(v));
        ++divisions;
    }
    return {std::to_string(thousandths / 1000), Str::zeroPadding(thousandths % 1000, 3),
            oldUnit(divisions)};
}
}  // namespace

// The unit sits in a font tag, so the target must render HTML text; getMoneyStringText gives the
// same digits without markup.
std::string Sutility::getMoneyString(double amount) {
    const auto m = oldMoney(amount, false);
    return m[0] + "." + m[1] + "<font color=\"" + OLD_UNIT_COLOR + "\">" + m[2] + "</font>";
}

std::string Sutility::getMoneyStringMarume(double amount) {
    const auto m = oldMoney(amount, true);
    return m[0] + "." + m[1] + "<font color=\"" + OLD_UNIT_COLOR + "\">" + m[2] + "</font>";
}

std::string Sutility::getMoneyStringText(double amount) {
    const auto m = oldMoney(amount, false);
    return m[0] + "." + m[1] + m[2];
}

int Sutility::getKeta(double n) {
    const double a = std::abs(n);
    if (!(a > 0) || !std::isfinite(a)) return 1;
    // log10(1234) is about 3.09, cut to 3, and 1 more gives 4 digits.
    return static_cast<int>(std::trunc(std::log10(a))) + 1;
}

namespace {
rt::Point bezier(rt::Point s, rt::Point c, rt::Point e, double t) {
    const double u = 1 - t;
    return {u * u * s.x + 2 * u * t * c.x + t * t * e.x,
            u * u * s.y + 2 * u * t * c.y + t * t * e.y};
}
}  // namespace

std::vector<rt::Point> Sutility::QuadraticBezPoint(rt::Point start, rt::Point control,
                                                   rt::Point end, double seconds) {
    // One point per frame: 30 frames a second for 0.5 seconds give 15. The start is left out, the
    // last point is the end, and a count of 0 or less gives an empty list.
    const int n = static_cast<int>(GameServices::currentFps() * seconds);
    std::vector<rt::Point> out;
    for (int i = 1; i <= n; ++i) out.push_back(bezier(start, control, end, double(i) / n));
    return out;
}

std::vector<rt::Point> Sutility::QuadraticBezPoint_Accel(rt::Point start, rt::Point control,
                                                         rt::Point end) {
    std::vector<rt::Point> out;
    double left = 1;
    for (int i = 0; i < 1000; ++i) {
        // The remaining share shrinks by 15% a step, so t runs 0.15, 0.2775, 0.3859 and the steps
        // get shorter towards the end.
        left *= 0.85;
        const rt::Point p = bezier(start, control, end, 1 - left);
        out.push_back(p);
        // Within 1 unit the curve counts as finished, and the exact end is added after the loop.
        // NaN coordinates never pass this test, so the cap of 1000 ends the loop.
        if (std::hypot(end.x - p.x, end.y - p.y) < 1) break;
    }
    out.push_back(end);
    return out;
}

rt::Point Sutility::point_center(rt::Point p1, rt::Point p2, double f) {
    return {p1.x + (p2.x - p1.x) * f, p1.y + (p2.y - p1.y) * f};
}

void Sutility::getNokoriObj(rt::DisplayObject* clip) {
    std::function<void(rt::DisplayObject*)> walk = [&](rt::DisplayObject* o) {
        if (auto* c = dynamic_cast<rt::Container*>(o))
            for (const auto& ch : c->children()) walk(ch.get());
    };
    walk(clip);
}

namespace {
// The UTF-8 characters of a text, one string each.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length; a stray continuation byte counts as one character. The
        // clamp below keeps a cut-off last character from running past the text.
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        len = std::min(len, s.size() - i);
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}
}  // namespace

void Sutility::trimmingText(rt::TextField* field, double fontSize) {
    if (!field) return;
    field->setMultiline(false);
    field->setWordWrap(false);
    rt::TextFormat format = field->defaultTextFormat();
    format.size = fontSize;
    field->setTextFormat(format);
    std::vector<std::string> chars = characters(field->text());
    const double room = field->width();
    if (field->textWidth() <= room) return;
    while (!chars.empty()) {
        // Each round rebuilds the text from the characters left, so the dots do not pile up. If no
        // character fits, the field ends with "..." alone.
        chars.pop_back();
        std::string shown;
        for (const auto& c : chars) shown += c;
        field->setText(shown + "...");
        if (field->textWidth() <= room) return;
    }
}

std::string Sutility::trimingText_mozisu(const std::string& text, int max) {
    const std::vector<std::string> chars = characters(text);
    if (static_cast<int>(chars.size()) <= max) return text;
    std::string out;
    for (int i = 0; i < max; ++i) out += chars[static_cast<std::size_t>(i)];
    return out + "…";
}

int Sutility::VectorSortNumber(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int Sutility::VectorSortString(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// "item9" sorts before "item10" since 9 < 10, where plain text order would reverse them; "a01" and
// "a1" compare equal. Different heads or missing digits fall back to text order.
int Sutility::VectorSortSerialNumberString(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t d = s.size();
        while (d > 0 && s[d - 1] >= '0' && s[d - 1] <= '9') --d;
        return std::make_pair(s.substr(0, d), s.substr(d));
    };
    const auto [headA, numA] = split(a);
    const auto [headB, numB] = split(b);
    if (headA == headB && !numA.empty() && !numB.empty())
        return VectorSortNumber(NumberText::parse(numA).value_or(0),
                                NumberText::parse(numB).value_or(0));
    return VectorSortString(a, b);
}

std::vector<std::string> Sutility::getUniqueArray(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const auto& v : list)
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    return out;
}

// x and y are the centre of the captured area. Without a parent nothing is captured, and the
// answer is whether the file is already there.
bool Sutility::toru_camera(rt::DisplayObject* parent, double x, double y, double w, double h,
                           const std::string& fileName) {
    MyFile file(fileName);
    if (!parent) return file.exists();
    const rt::BitmapDataPtr picture =
        Tutility::capture(parent, x - w / 2, y - h / 2, w, h, 1, 0xFF000000, true);
    if (auto png = picture->encodePng()) file.write_new(*png);
    return file.exists();
}

std::vector<std::shared_ptr<rt::Bitmap>> Sutility::getSliceBmpList(const rt::BitmapData& picture,
                                                                   int nx, int ny) {
    std::vector<std::shared_ptr<rt::Bitmap>> tiles;
    if (nx <= 0 || ny <= 0) return tiles;
    // Fractions are kept for the offsets and cut only for the tile bitmaps: a width of 100 in 3
    // gives offsets 0, 33.3 and 66.7 with tiles 33 wide.
    const double tw = double(picture.width()) / nx, th = double(picture.height()) / ny;
    rt::Bitmap whole(picture.clone(), true);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            auto tile = std::make_shared<rt::BitmapData>(std::max(1, static_cast<int>(tw)),
                                                         std::max(1, static_cast<int>(th)), true,
                                                         0x00000000);
            // The whole picture is drawn shifted so that this tile's corner lands at 0,0; placing
            // the tile at the same offset puts it back where it came from.
            tile->draw(whole, rt::Matrix::translate(-i * tw, -j * th), true);
            auto shown = rt::make<rt::Bitmap>(tile, true);
            shown->setXY(i * tw, j * th);
            tiles.push_back(shown);
        }
    }
    return tiles;
}

void Sutility::tw_photo(rt::DisplayObject* clip, const std::string& message, double w, double h) {
    GameServices* main = GameServices::running();
    IFShare* share = IFLifecycle::partOfRunning(&IFLifecycle::shareService);
    // Both the running root, for the app name tag, and a share service are needed; if one is
    // missing, nothing is captured.
    if (!main || !share) return;
    rt::BitmapDataPtr picture = Tutility::mcToBitmapData(clip, 0, 0, w, h, 1);
    share->_send_for_image(message + " \r#" + main->appName, picture);
}

// The visited clips jump to frame 2 and play from there; childStop halts the same set without a
// jump.
void Sutility::childStart(rt::DisplayObject* clip) {
    Tutility::eachClip(
        clip, [](rt::Clip& c) { c.gotoAndPlay(2); }, false);
}

void Sutility::childStop(rt::DisplayObject* clip) {
    Tutility::eachClip(
        clip, [](rt::Clip& c) { c.stop(); }, false);
}
