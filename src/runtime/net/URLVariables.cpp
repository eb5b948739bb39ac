/*
 * Keeps named values in the order they were first set and converts them to and from form text.
 * toString() encodes each name and value before joining them, and decode() splits on the raw "&"
 * and "=" before it unescapes, so an escaped separator stays part of its value. A space is written
 * as %20, while both %20 and "+" are read back as one.
 */
#include "runtime/net/URLVariables.h"

#include <algorithm>

namespace rt {
namespace {
// Compares plain ASCII ranges, so the locale has no say. A zero byte is escaped even if alsoKept
// holds one.
bool isKept(unsigned char c, const std::string& alsoKept) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != '\0' && alsoKept.find(static_cast<char>(c)) != std::string::npos);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string percentEncode(const std::string& text, const std::string& alsoKept) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned bytes keep both table indices within 0 to 15: 0xE9 gives hex[14] and hex[9], so
    // "%E9".
    for (unsigned char c : text) {
        if (isKept(c, alsoKept)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::optional<std::string> percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be there: "%4" has size 2 and fails at i = 0, while "%41" gives 4 *
            // 16 + 1 = 65, an "A".
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

URLVariables::URLVariables(std::initializer_list<std::pair<std::string, std::string>> values) {
    for (auto& [name, value] : values) set(name, value);
}

void URLVariables::set(const std::string& name, const std::string& value) {
    // Replacing in place keeps names unique, so get() can stop at its first match.
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const auto& p) { return p.first == name; });
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace_back(name, value);
}

bool URLVariables::has(const std::string& name) const {
    return std::any_of(values_.begin(), values_.end(),
                       [&](const auto& p) { return p.first == name; });
}

std::string URLVariables::get(const std::string& name) const {
    for (auto& [n, v] : values_)
        if (n == name) return v;
    return "";
}

std::string URLVariables::toString() const {
    std::string out;
    for (auto& [name, value] : values_) {
        if (!out.empty()) out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::optional<URLVariables> URLVariables::decode(const std::string& text) {
    URLVariables vars;
    // Without this, the loop would see one empty pair and refuse the text.
    if (text.empty()) return vars;
    size_t start = 0;
    while (true) {
        size_t end = text.find('&', start);
        std::string pair =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The first "=" separates, so "a=b=c" gives the value "b=c". Position 0 means an empty
        // name.
        size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) return std::nullopt;
        auto name = percentDecode(pair.substr(0, eq));
        auto value = percentDecode(pair.substr(eq + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        // A repeated name keeps its first place and takes its last value: "a=1&b=2&a=3" ends as
        // a=3, b=2.
        vars.set(*name, *value);
        if (end == std::string::npos) break;
        // After a trailing "&", start equals text.size(); the next pass then cuts an empty pair
        // and refuses the text.
        start = end + 1;
    }
    return vars;
}

}  // namespace rt
