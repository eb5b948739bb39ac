#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Base64 with the standard alphabet and "=" padding.
class Base64 {
  public:
    static std::string encode(const std::vector<std::uint8_t>& bytes);
    static std::string encode(const std::string& bytes);
    // Strict: refuses (none) any character outside the alphabet (white space included), a
    // length that is not a multiple of 4, padding anywhere but at the end, and bits left
    // over in the last group, so only the canonical text of some bytes is accepted.
    static std::optional<std::vector<std::uint8_t>> decode(const std::string& text);
};

}  // namespace rt
