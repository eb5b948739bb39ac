#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "util/NumberText.h"

// The text of one element of a typed vector, as rows and joined lists write it.
namespace ElementText {

inline void append(std::string& out, std::int32_t n) {
    out += std::to_string(n);
}
inline void append(std::string& out, std::uint32_t n) {
    out += std::to_string(n);
}
inline void append(std::string& out, double n) {
    out += NumberText::format(n);
}
inline void append(std::string& out, bool b) {
    out += b ? "true" : "false";
}
inline void append(std::string& out, const std::optional<std::string>& s) {
    out += s ? *s : std::string("null");
}

template <class T>
void append(std::string& out, const std::vector<T>& v);

// One element; the elements of a boolean vector are proxies and convert first.
template <class Vec, class E>
void appendElement(std::string& out, const E& e) {
    if constexpr (std::is_same_v<Vec, std::vector<bool>>)
        append(out, static_cast<bool>(e));
    else
        append(out, e);
}

// Each element followed by sep.
template <class Vec>
void appendEach(std::string& out, const Vec& v, char sep) {
    for (const auto& e : v) {
        appendElement<Vec>(out, e);
        out += sep;
    }
}

// An inner vector as one text: its elements joined by commas.
template <class T>
void append(std::string& out, const std::vector<T>& v) {
    bool first = true;
    for (const auto& e : v) {
        if (!first) out += ',';
        first = false;
        appendElement<std::vector<T>>(out, e);
    }
}

}  // namespace ElementText
