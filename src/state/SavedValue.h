#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/store/Value.h"

// Reads saved values the forgiving way: after a restart numbers come back as texts, and an old
// or damaged save may hold anything. Each reader says "none" rather than guessing, so the
// caller can keep the value it already has.
class SavedValue {
  public:
    // A finite number, a boolean (1 or 0) or a text that reads as a finite number.
    static std::optional<double> number(const Value& v);
    // The same as a 32-bit integer: the fraction cut and wrapped as every integer field stores.
    static std::optional<std::int32_t> int32(const Value& v);
    // The elements of a typed number vector or of a plain list; an element that is no number
    // is none. None when the value is no such list.
    static std::optional<std::vector<std::optional<double>>> numbers(const Value& v);
    // The elements of a text vector or of a plain list of scalars; a null element reads "".
    static std::optional<std::vector<std::string>> texts(const Value& v);
};
