#include "util/Str.h"

#include "util/NumberText.h"

#include <algorithm>
#include <charconv>

namespace {
const std::string kIdeographicSpace = "\xE3\x80\x80";

bool startsWith(const std::string& s, std::size_t i, const std::string& what) {
    return s.compare(i, what.size(), what) == 0;
}

const std::string kTrimChars = " \t\n\f\r|";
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
    while (end > begin) {
        if (ascii.find(str[end - 1]) != std::string::npos && str[end - 1] != '\0') {
            --end;
        } else if (end - begin >= kIdeographicSpace.size() &&
                   startsWith(str, end - kIdeographicSpace.size(), kIdeographicSpace)) {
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
            const std::size_t left = end - k - 1;
            if (left > 0 && left % 3 == 0) out += ',';
        }
        i = end;
    }
    return out;
}
}  // namespace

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
            out.append(str, i, here);
            i += here;
        }
    }
    return out;
}

std::string Str::zeroPadding(long long val, int digit) {
    return padding(std::to_string(val), digit, "0");
}

std::string Str::padding(const std::string& str, int digit, const std::string& pad) {
    if (pad.empty()) return str;
    std::string out = str;
    while (static_cast<int>(out.size()) < digit) out = pad + out;
    return out;
}

std::string Str::numberFormat(double val) {
    return groupDigits(NumberText::format(val));
}

std::string Str::normalizeCRLF(const std::string& str, const std::string& replace) {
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
    if (search.empty() || search == replace) return str;
    std::string out;
    out.reserve(str.size());
    std::size_t from = 0;
    for (std::size_t at = str.find(search); at != std::string::npos; at = str.find(search, from)) {
        out.append(str, from, at - from);
        out += replace;
        from = at + search.size();
    }
    out.append(str, from, std::string::npos);
    return out;
}
