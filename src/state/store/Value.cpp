/*
 * Converts a dynamically typed value to numbers, booleans and text, and compares two values.
 * Integer conversions go through wrap32, so out-of-range numbers wrap instead of saturating.
 * toText is the form RowCodec writes for scalars and plain cells, which means a change to it
 * changes stored rows. Comparison treats NaN as equal to itself, in single numbers and inside
 * number vectors.
 */
#include "state/store/Value.h"

#include <cmath>

#include "state/store/ElementText.h"
#include "util/NumberText.h"

namespace {
// Truncates toward zero and wraps modulo 2^32, as 32-bit integer conversions do.
std::uint32_t wrap32(double n) {
    // Converting NaN or an infinity to an integer is undefined in C++, so both become 0 first.
    if (!std::isfinite(n)) return 0;
    double t = std::trunc(n);
    // fmod keeps the sign of its operand: -1 stays -1 and is lifted to 4294967295 by the next
    // step, while 4294967297 becomes 1.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
}  // namespace

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Boolean:
            return boolean() ? 1 : 0;
        case Kind::Number:
            return number();
        case Kind::Text:
            // A text that is not a number gives NaN, whereas null, undefined and lists give 0
            // below.
            return NumberText::parse(text()).value_or(std::nan(""));
        default:
            return 0;
    }
}

std::int32_t Value::toInt() const {
    // Reuses the unsigned wrap and reinterprets the upper half as negative: 4294967295 becomes -1.
    return static_cast<std::int32_t>(toUint());
}

std::uint32_t Value::toUint() const {
    if (isText()) {
        auto n = NumberText::parse(text());
        return n ? wrap32(*n) : 0;
    }
    return wrap32(toNumber());
}

bool Value::toBoolean() const {
    switch (kind()) {
        case Kind::Boolean:
            return boolean();
        case Kind::Number:
            return number() != 0 && !std::isnan(number());
        case Kind::Text:
            // Only the empty text is false; the text "false" counts as true.
            return !text().empty();
        case Kind::Undefined:
        case Kind::Null:
            return false;
        default:
            // Lists and vectors are true even when empty.
            return true;
    }
}

std::string Value::toText() const {
    return visit([](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Undefined>) {
            return "undefined";
        } else if constexpr (std::is_same_v<T, Null>) {
            return "null";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return x;
        } else if constexpr (std::is_same_v<T, List>) {
            std::string out;
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (i) out += ",";
                // Nothing inside a joined list shows as the empty text.
                if (!x[i].isNothing()) out += x[i].toText();
            }
            return out;
        } else if constexpr (TypedVector<T>) {
            std::string out;
            ElementText::append(out, x);
            return out;
        } else if constexpr (std::is_same_v<T, bool>) {
            return x ? "true" : "false";
        } else {
            return NumberText::format(x);
        }
    });
}

// Counts elements only; a text has length 0 here, not its number of characters.
std::size_t Value::length() const {
    return std::visit(
        [](const auto& x) -> std::size_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (TypedVector<T> || std::is_same_v<T, List>)
                return x.size();
            else
                return 0;
        },
        v_);
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: the number 1 and the text "1" are different.
    if (kind() != other.kind()) return false;
    if (isNumber()) return sameNumber(number(), other.number());
    // Number vectors are compared element by element, because the variant's own comparison would
    // find a vector holding NaN unequal to its copy.
    if (auto* a = getIf<NumberVec>()) {
        const auto& b = other.as<NumberVec>();
        if (a->size() != b.size()) return false;
        for (std::size_t i = 0; i < a->size(); ++i)
            if (!sameNumber((*a)[i], b[i])) return false;
        return true;
    }
    if (auto* a = getIf<NumberVecVec>()) {
        const auto& b = other.as<NumberVecVec>();
        if (a->size() != b.size()) return false;
        for (std::size_t i = 0; i < a->size(); ++i)
            if (!(Value((*a)[i]) == Value(b[i]))) return false;
        return true;
    }
    return v_ == other.v_;
}
