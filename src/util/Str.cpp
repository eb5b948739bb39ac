/*
 * Text helpers that work on UTF-8 bytes: trimming, padding, splitting, replacing, and formatting
 * numbers, dates and colours. The trimming functions share one test for blanks, which also
 * recognises the three-byte ideographic space; splitting trims each piece through the same code.
 * Line break handling and placeholder filling are built on the single replace function. Apart from
 * the local time zone used for dates, results depend only on the arguments.
 */
#include "util/Str.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "runtime/display/Utf8.h"
#include "util/NumberText.h"

namespace {
const std::string kIdeographicSpace = "\xE3\x80\x80";

// The index must not exceed the string's size, or compare throws. Near the end compare shortens
// the range, so a partial match counts as different.
bool startsWith(const std::string& s, std::size_t i, const std::string& what) {
    return s.compare(i, what.size(), what) == 0;
}

// The vertical bar is trimmed along with the real blanks.
const std::string kTrimChars = " \t\n\f\r|";
// Has neither tab nor bar, so trimming line breaks leaves those two at the ends.
const std::string kLineBreakTrimChars = " \n\r";

// Byte length of the character at i when it is U+3000 or one of the ASCII set, else 0.
std::size_t blankAt(const std::string& s, std::size_t i, const std::string& ascii) {
    if (s[i] != '\0' && ascii.find(s[i]) != std::string::npos) return 1;
    return startsWith(s, i, kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

std::size_t trimCharAt(const std::string& s, std::size_t i) {
    return blankAt(s, i, kTrimChars);
}

std::string trimEndsOf(const std::string& str, const std::string& ascii) {
    std::size_t begin = 0;
    while (begin < str.size()) {
        const std::size_t len = blankAt(str, begin, ascii);
        if (len == 0) break;
        begin += len;
    }
    std::size_t end = str.size();
    // The lower bound is what the first loop left, so a text of blanks alone ends as an empty
    // range.
    while (end > begin) {
        if (ascii.find(str[end - 1]) != std::string::npos && str[end - 1] != '\0') {
            --end;
        } else if (end - begin >= kIdeographicSpace.size() &&
                   startsWith(str, end - kIdeographicSpace.size(), kIdeographicSpace)) {
            // The match cannot start inside another character, because 0xE3 is a lead byte in
            // UTF-8.
            end -= kIdeographicSpace.size();
        } else {
            break;
        }
    }
    return str.substr(begin, end - begin);
}

// Byte length of the UTF-8 character whose lead byte is at i (1 for a stray byte).
std::size_t charLength(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 1;
    if (c >= 0xF0)
        len = 4;
    else if (c >= 0xE0)
        len = 3;
    else if (c >= 0xC0)
        len = 2;
    // A character cut off at the end of the string counts only the bytes that are there.
    return std::min(len, s.size() - i);
}

std::string groupDigits(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        for (std::size_t k = i; k < end; ++k) {
            out += text[k];
            // Counts the digits still to come in this run: in "1234567" six remain after the 1 and
            // three after the 4, which gives "1,234,567".
            const std::size_t left = end - k - 1;
            if (left > 0 && left % 3 == 0) out += ',';
        }
        i = end;
    }
    return out;
}
}  // namespace

// Drops blanks at the edges of lines, or everywhere when all is set. Line starts and ends are
// judged on the source string, not on the output built so far. In "a \n b" the space before the
// break goes as a line end, the break is copied, and the space after it goes as a line start,
// which leaves "a\nb".
std::string Str::trim(const std::string& str, bool all) {
    const std::size_t n = str.size();
    std::string out;
    out.reserve(n);
    auto lineStart = [&](std::size_t i) { return i == 0 || str[i - 1] == '\n'; };
    auto lineEnd = [&](std::size_t i) { return i == n || str[i] == '\n'; };
    std::size_t i = 0;
    while (i < n) {
        const std::size_t here = trimCharAt(str, i);
        if (here == 0) {
            const std::size_t len = charLength(str, i);
            out.append(str, i, len);
            i += len;
            continue;
        }
        std::size_t runEnd = i;
        // Remembers the furthest place in the run that touches a line break or the end of the
        // text, because the run itself can reach past a break.
        std::size_t lastLineEnd = i;
        while (runEnd < n) {
            const std::size_t len = trimCharAt(str, runEnd);
            if (len == 0) break;
            runEnd += len;
            if (lineEnd(runEnd)) lastLineEnd = runEnd;
        }
        if (all || lineStart(i)) {
            i = runEnd;
        } else if (lastLineEnd > i) {
            i = lastLineEnd;
        } else {
            // Copies one blank and looks again from the next.
            out.append(str, i, here);
            i += here;
        }
    }
    return out;
}

std::string Str::zeroPadding(long long val, int digit) {
    return padding(std::to_string(val), digit, "0");
}

// Length is counted in bytes, and nothing is ever cut. A longer pad can overshoot: "7" padded to 4
// with "ab" becomes "abab7".
std::string Str::padding(const std::string& str, int digit, const std::string& pad) {
    // An empty pad would never lengthen the text, and the loop would not end.
    if (pad.empty()) return str;
    std::string out = str;
    while (static_cast<int>(out.size()) < digit) out = pad + out;
    return out;
}

std::string Str::numberFormat(double val) {
    return groupDigits(NumberText::format(val));
}

std::string Str::normalizeCRLF(const std::string& str, const std::string& replace) {
    // Pairs must be reduced before the lone "\r"; otherwise "\r\n" would become two breaks.
    std::string out = replaceAll(str, "\r\n", "\n");
    out = replaceAll(out, "\n\r", "\n");
    out = replaceAll(out, "\r", "\n");
    return replaceAll(out, "\n", replace);
}

std::string Str::trimLineBreaks(const std::string& str) {
    return trimEndsOf(str, kLineBreakTrimChars);
}

std::string Str::trimEnds(const std::string& str) {
    return trimEndsOf(str, kTrimChars);
}

std::string Str::replaceAll(const std::string& str, const std::string& search,
                            const std::string& replace) {
    // An empty search text matches at every position without moving forward, so the loop below
    // would never finish.
    if (search.empty() || search == replace) return str;
    std::string out;
    out.reserve(str.size());
    std::size_t from = 0;
    for (std::size_t at = str.find(search); at != std::string::npos; at = str.find(search, from)) {
        out.append(str, from, at - from);
        out += replace;
        // Continues behind the match in the source, so inserted text is not searched again:
        // replacing "a" with "aa" in "aba" gives "aabaa".
        from = at + search.size();
    }
    out.append(str, from, std::string::npos);
    return out;
}

std::optional<std::string> Str::emptyToNull(const std::string& str) {
    if (str.empty()) return std::nullopt;
    return str;
}

std::string Str::nullToEmpty(const std::optional<std::string>& str) {
    return str.value_or("");
}

std::string Str::repeat(const std::string& str, int repeat) {
    std::string out;
    // Zero or a negative count gives an empty string.
    for (int i = 0; i < repeat; ++i) out += str;
    return out;
}

// Empty pieces are kept: "a,,b" gives three and an empty text gives one. Delimiters are found
// before trimming, so "|" or a line break works as one although trim removes both.
std::vector<std::string> Str::splitAndTrim(const std::string& str, const std::string& delimiter,
                                           bool all) {
    std::vector<std::string> out;
    if (delimiter.empty()) return {trim(str, all)};
    std::size_t from = 0;
    for (std::size_t at = str.find(delimiter);; at = str.find(delimiter, from)) {
        out.push_back(trim(str.substr(from, at == std::string::npos ? at : at - from), all));
        if (at == std::string::npos) break;
        from = at + delimiter.size();
    }
    return out;
}

namespace {
std::string twoDigits(long long n) {
    return Str::zeroPadding(n, 2);
}
}  // namespace

std::string Str::halfToFull(const std::string& src) {
    std::string out;
    for (char ch : src) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\'':
                rt::appendUtf8(out, 0x2019);
                break;
            case '"':
                rt::appendUtf8(out, 0x201D);
                break;
            case '~':
                rt::appendUtf8(out, 0xFFE3);
                break;
            case '\\':
                rt::appendUtf8(out, 0xFFE5);
                break;
            case ' ':
                rt::appendUtf8(out, 0x3000);
                break;
            case '.':
                out += '.';
                break;
            default:
                // Adding 65248 moves printable ASCII to its full-width form: "A" is 65 and becomes
                // U+FF21. Bytes above 126 are copied as they are, so characters that are already
                // multibyte survive.
                if (c >= 33 && c <= 126)
                    rt::appendUtf8(out, c + 65248);
                else
                    out += ch;
        }
    }
    return out;
}

std::string Str::dateFormat(double dateMs, const std::string& format) {
    // Indexed by tm_wday, which counts from Sunday as 0, so the order must stay.
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    // Rounding down keeps the milliseconds non-negative before 1970 too: -1 gives second -1 and
    // 999 ms.
    const double seconds = std::floor(dateMs / 1000);
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    const long long ms = static_cast<long long>(dateMs - seconds * 1000);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            // Quoted text is copied without its quotes; if the closing quote is absent, the rest
            // of the format is taken literally.
            const std::size_t end = format.find('\'', i + 1);
            out += format.substr(i + 1, end == std::string::npos ? end : end - i - 1);
            i = end == std::string::npos ? format.size() : end + 1;
            continue;
        }
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == c) ++n;
        const bool two = n >= 2;
        switch (c) {
            case 'y':
                out += n == 2 ? twoDigits((tm.tm_year + 1900) % 100)
                              : std::to_string(tm.tm_year + 1900);
                break;
            case 'M':
                out += two ? twoDigits(tm.tm_mon + 1) : std::to_string(tm.tm_mon + 1);
                break;
            case 'd':
                out += two ? twoDigits(tm.tm_mday) : std::to_string(tm.tm_mday);
                break;
            case 'H':
                out += two ? twoDigits(tm.tm_hour) : std::to_string(tm.tm_hour);
                break;
            case 'h': {
                // Hours 0 and 12 both read 12, and 13 reads 1.
                const int h12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
                out += two ? twoDigits(h12) : std::to_string(h12);
                break;
            }
            case 'm':
                out += two ? twoDigits(tm.tm_min) : std::to_string(tm.tm_min);
                break;
            case 's':
                out += two ? twoDigits(tm.tm_sec) : std::to_string(tm.tm_sec);
                break;
            case 'S':
                out += zeroPadding(ms, static_cast<int>(n)).substr(0, n);
                break;
            case 'E':
                out += kWeekdays[tm.tm_wday];
                break;
            case 'a':
                out += tm.tm_hour < 12 ? "午前" : "午後";
                break;
            default:
                // Other bytes are copied as often as they occur, so separators and multibyte
                // characters need no quotes.
                out.append(n, c);
        }
        i += n;
    }
    return out;
}

std::string Str::secToTimeString(long long sec, const std::string& delimiter, bool useHour,
                                 bool useSec) {
    // Hours do not wrap at a day: 90000 seconds give 25.
    const long long hours = sec / 3600;
    const long long minutes = (sec / 60) % 60;
    std::string out;
    if (useHour) out += twoDigits(hours) + delimiter;
    out += twoDigits(minutes);
    if (useSec) out += delimiter + twoDigits(sec % 60);
    return out;
}

// The letter counts divisions by 1000, with A for none: 1234567 is divided twice to 1.234567 and
// gives "1.23C". Digits are cut off, not rounded.
std::string Str::numToAlphabetFormat(double value) {
    int divisions = 0;
    // Stopping at 25 divisions keeps the letter from passing Z.
    while (value >= 1000 && divisions < 25) {
        value /= 1000;
        ++divisions;
    }
    long long hundredths = static_cast<long long>(std::floor(value * 100));
    // Anything above 999 reads 999.99, as the money texts do.
    if (hundredths > 99900) hundredths = 99999;
    const std::string letter(1, static_cast<char>('A' + divisions));
    return std::to_string(hundredths / 100) + "." + twoDigits(hundredths % 100) + letter;
}

// Accepts "#ff8000", "0xff8000" or the decimal "16744448", which give the same value. Text that
// does not parse gives 0, which is also the value of black.
std::uint32_t Str::colorToUint(const std::string& code) {
    std::string text = code;
    if (const std::size_t at = text.find('#'); at != std::string::npos) text.replace(at, 1, "0x");
    const std::string t = trimEnds(text);
    std::uint64_t value = 0;
    // std::from_chars does not skip a "0x" prefix itself, so the prefix is detected and stepped
    // over here.
    const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    const char* begin = t.data() + (hex ? 2 : 0);
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (ec != std::errc() || ptr != end || begin == end) return 0;
    return static_cast<std::uint32_t>(value);
}

std::string Str::uintToColor(std::uint32_t val) {
    char buf[16];
    // Six is the minimum width: 255 gives "#0000ff", while a value above 0xffffff prints seven or
    // eight digits.
    std::snprintf(buf, sizeof buf, "#%06x", val);
    return buf;
}

// Fills "{0}", "{1}" and so on wherever they occur; a placeholder without a parameter stays, so
// "{0}/{0} {1}" with only "3" gives "3/3 {1}".
std::string Str::format(const std::optional<std::string>& str,
                        const std::vector<std::string>& params) {
    if (!str) return "";
    std::string out = *str;
    for (std::size_t i = 0; i < params.size(); ++i)
        out = replaceAll(out, "{" + std::to_string(i) + "}", params[i]);
    return out;
}
