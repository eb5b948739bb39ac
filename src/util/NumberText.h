#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as text, the way the runtime writes them: the save store's rows, number formats.
class NumberText {
  public:
    // The shortest decimal text that reads back as the same number: integers without a decimal
    // point, exponent form only from 1e21 up and below 1e-6 ("1e+21", "1.5e-7"); "NaN",
    // "Infinity", "-Infinity"; negative zero as "0".
    static std::string format(double n);
    // A decimal number: surrounding blanks ignored, optional sign, digits with an optional
    // point and exponent, or "Infinity". An empty or blank text reads as 0. Anything else
    // (hex, "nan", trailing junk) is not a number.
    static std::optional<double> parse(std::string_view text);
};
