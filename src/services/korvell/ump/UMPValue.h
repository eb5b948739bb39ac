#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "services/korvell/ump/UMPLog.h"

// The number-to-text mapping that every value class of the consent wrapper shares: a number
// outside the class's list is written in a warning and answered with the fallback.
namespace ump_value {

using Table = std::initializer_list<std::pair<long long, const char*>>;

inline std::string convert(const char* className, Table table, long long value,
                           const std::string& fallback) {
    for (const auto& [number, text] : table)
        if (number == value) return text;
    UMPLog::warning(std::string(className) + ".convert() @ Unsupported value => " +
                    std::to_string(value));
    return fallback;
}

// As convert, the number itself as text being the fallback.
inline std::string convertOrNumber(const char* className, Table table, long long value) {
    return convert(className, table, value, std::to_string(value));
}

}  // namespace ump_value
