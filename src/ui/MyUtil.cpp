/*
 * Offers stateless helpers for number and text formatting, picture copies, opening web pages and
 * share texts. Many calls go straight on to Tutility, SysUtil, Str and other helpers, while the
 * padding, splitting and trimming is done here on the bytes of UTF-8 strings. _line, _fb and
 * setShare first fetch the running GameServices for the app's name, domain or id, and do nothing
 * when there is none. setShare fills a text field that copyShare can then read for the clipboard.
 */
#include "ui/MyUtil.h"

#include <cmath>

#include "runtime/display/TextField.h"
#include "runtime/platform/Clipboard.h"
#include "runtime/platform/DeviceProfile.h"
#include "ui/GameServices.h"
#include "ui/MyClick.h"
#include "ui/SysUtil.h"
#include "ui/Tutility.h"
#include "util/NumberText.h"
#include "util/Random.h"
#include "util/Str.h"
#include "util/WallTime.h"

namespace {
// The size test also keeps the unsigned subtraction from wrapping when the text is shorter than n.
std::string lastChars(const std::string& s, std::size_t n) {
    return s.size() <= n ? s : s.substr(s.size() - n);
}
}  // namespace

// The sign is taken off first so that the zeros do not land in front of it. Only the part before
// the dot is padded: for (-1.5, 3) the 25 zeros plus "1" are cut to "001", and the result is
// "-001.5".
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
    return WallTime::elapsedSince(prevTime);
}

rt::BitmapDataPtr MyUtil::createReSizeBitmapData(const rt::BitmapData& picture, double scale) {
    return Tutility::scaledCopy(picture, scale, false, 0x00000000);
}

rt::BitmapDataPtr MyUtil::movieClipToBitmapData(rt::DisplayObject* clip, double x, double y,
                                                double w, double h, double scale) {
    return Tutility::capture(clip, x, y, w, h, scale, 0xFF000000, false);
}

std::vector<std::string> MyUtil::textFieldToArray(const rt::TextField* field,
                                                  const std::string& delimiter, int pos) {
    // An empty delimiter would match at the same place forever, since from would never move on.
    if (!field || delimiter.empty()) return {};
    std::vector<std::string> cells;
    const std::string text = Str::trim(field->text());
    std::size_t from = 0;
    for (std::size_t at = text.find(delimiter);; at = text.find(delimiter, from)) {
        // Without a further delimiter the last cell takes the rest of the text; an empty text
        // still gives one empty cell.
        cells.push_back(text.substr(from, at == std::string::npos ? at : at - from));
        if (at == std::string::npos) break;
        from = at + delimiter.size();
    }
    if (pos <= 0) return cells;
    // With pos 1, "a,b,,c" split at "," gives {"", "a", "b"}: the cells start at index pos, and
    // the empty third one ends the copy before "c".
    std::vector<std::string> out(static_cast<std::size_t>(pos));
    for (const auto& c : cells) {
        if (c.empty()) break;
        out.push_back(c);
    }
    return out;
}

bool MyUtil::checkJP() {
    return rt::DeviceProfile::current().language == "ja";
}

std::string MyUtil::trim(const std::string& text) {
    const std::size_t b = text.find_first_not_of(" \n\r");
    // Past this test a character to keep exists, so the search from the end cannot fail. Tabs are
    // not in the set and stay.
    if (b == std::string::npos) return "";
    return text.substr(b, text.find_last_not_of(" \n\r") - b + 1);
}

void MyUtil::webOpen(const std::string& link) {
    SysUtil::openUrl(link);
}

std::string MyUtil::numberFormat(double number) {
    return Str::numberFormat(number);
}

std::string MyUtil::numberFormatJP(double number) {
    static const char* const kUnits[] = {"", "万", "億", "兆", "京", "垓"};
    if (!std::isfinite(number)) return NumberText::format(number);
    const bool negative = number < 0;
    const double whole = std::trunc(std::abs(number));
    // Sixteen 9s are no double: the text stands in for the number.
    std::string digits = whole >= 1e16 ? std::string(16, '9') : NumberText::format(whole);
    std::string out;
    // Groups are taken from the right and put in front: 123456789 gives "6789", then "2345万6789",
    // then "1億2345万6789". Groups of zeros keep their digits and unit, so 100000000 reads
    // "1億0000万0000".
    for (int group = 0; !digits.empty(); ++group) {
        const std::size_t take = std::min<std::size_t>(4, digits.size());
        out = digits.substr(digits.size() - take) + kUnits[std::min(group, 5)] + out;
        digits.erase(digits.size() - take);
    }
    return (negative ? "-" : "") + out;
}

void MyUtil::meidoChange(rt::DisplayObject* clip, double lightness) {
    if (clip) MyClick::meidoChange(*clip, lightness);
}

std::string MyUtil::Han2Zen(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Bytes of multi-byte UTF-8 characters lie outside this range and pass unchanged. "3"
        // becomes EF BC 93.
        if (c >= '0' && c <= '9') {
            // U+FF10 to U+FF19.
            out += "\xEF\xBC";
            out += static_cast<char>(0x90 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> MyUtil::secToArray(long long seconds) {
    if (seconds <= 0) return {"00", "00", "00"};
    // 3725 gives "01", "02", "05"; 360000 gives "100", "00", "00".
    return {Str::zeroPadding(seconds / 3600, 2), Str::zeroPadding((seconds / 60) % 60, 2),
            Str::zeroPadding(seconds % 60, 2)};
}

void MyUtil::_review() {
    SysUtil::openReview();
}

void MyUtil::_line_friend() {
    SysUtil::openLineFriend();
}

void MyUtil::_line(const std::string& message) {
    GameServices* main = GameServices::running();
    if (!main) return;
    const std::string text =
        main->appName + "\n" + message + "\n" + "アプリ→" + SysUtil::storeRedirectUrl();
    SysUtil::openUrl(SysUtil::httpsUrl("_line()", main->domain,
                                       "/api_v1/line_ver2.php?in_msg=" + SysUtil::escape(text)));
}

void MyUtil::_fb(const std::string& message) {
    GameServices* main = GameServices::running();
    if (!main) return;
    SysUtil::openUrl(SysUtil::httpsUrl("_fb()", main->domain,
                                       "/api_v1/fb.php?app_id=" + std::to_string(main->appID) +
                                           "&fb_ins=1&in_msg=" + SysUtil::escape(message)));
}

void MyUtil::_line_kidou() {
    SysUtil::openUrl("https://line.me/R/");
}

void MyUtil::_tw_kidou() {
    SysUtil::openUrl("https://twitter.com/intent/tweet");
}

void MyUtil::_fb_kidou() {
    SysUtil::openUrl("https://www.messenger.com/");
}

void MyUtil::_insta_kidou() {
    SysUtil::openUrl("https://www.instagram.com/");
}

void MyUtil::setShare(rt::TextField* field, const std::string& text) {
    GameServices* main = GameServices::running();
    if (!field || !main) return;
    // An empty text adds no line of its own, so no blank line appears between the app name and the
    // link.
    field->setText(main->appName + "\n" + (text.empty() ? "" : text + "\n") + "アプリ→" +
                   SysUtil::appLink());
}

void MyUtil::copyShare(const rt::TextField* field) {
    if (field) rt::Clipboard::setText(field->text());
}
