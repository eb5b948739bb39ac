/*
 * Converts between doubles and text without using the locale. Writing takes the shortest digits
 * that read back as the same value and then places the decimal point itself; reading checks the
 * whole text against a strict decimal grammar before the library converts it.
 */
#include "util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

std::string NumberText::format(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero, so it leaves here without a sign.
    if (n == 0) return "0";
    // Whole numbers below 2^53 print as themselves; the common case takes the short way.
    if (n == std::trunc(n) && std::fabs(n) < 9007199254740992.0)
        return std::to_string(static_cast<long long>(n));

    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]x.
    char buf[64];
    // The longest shortest-form double, such as "-1.7976931348623157e+308", has 24 characters, so
    // the buffer has ample room.
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    const auto e = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    // Reading the exponent as a number drops its plus sign and leading zero: "e-07" becomes -7.
    const int exp10 = std::atoi(sci.c_str() + e + 1);
    const int k = static_cast<int>(digits.size());
    const int point = exp10 + 1;  // position of the decimal point after the first digit

    std::string out;
    // Whole numbers too large for the short way above: 1e20 has the one digit "1" and point 21, so
    // twenty zeros follow it.
    if (k <= point && point <= 21) {
        out = digits + std::string(static_cast<std::size_t>(point - k), '0');
    } else if (0 < point && point <= 21) {
        // The point falls inside the digits: 123.25 has digits "12325" and point 3.
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    } else if (-6 < point && point <= 0) {
        // 0.00001234 has exponent -5 and point -4, so four zeros go between "0." and "1234".
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else {
        // 1.5e-7 has point -6, just outside the range above, and is written "1.5e-7".
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += "e";
        out += (exp10 >= 0 ? "+" : "-");
        out += std::to_string(std::abs(exp10));
    }
    return sign + out;
}

std::optional<double> NumberText::parse(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // Only text that was blank to begin with counts as 0; a lone sign passes here and is refused
    // below for having no digits.
    if (text.empty()) return 0.0;

    bool negative = false;
    std::string_view body = text;
    // The sign is taken off by hand because std::from_chars does not accept a leading plus.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();

    // Only plain decimal forms: digits, one point, an optional exponent with digits.
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++mantissaDigits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++mantissaDigits;
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass, while "." and "e5" do
    // not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // This check also keeps out forms such as "1e5x", of which std::from_chars would read just the
    // beginning.
    if (i != body.size()) return std::nullopt;

    double value = 0;
    auto res =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large overflows to infinity, too small underflows to zero, as a reader expects.
        value = (body.find_first_of("eE") != std::string_view::npos &&
                 body[body.find_first_of("eE") + 1] == '-')
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}
