#include "state/store/Value.h"

#include <cmath>

#include "state/store/NumberText.h"

namespace {
// Truncates toward zero and wraps modulo 2^32, as 32-bit integer conversions do.
std::uint32_t wrap32(double n) {
    if (!std::isfinite(n)) return 0;
    double t = std::trunc(n);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

template <class Vec>
std::string joinVector(const Vec& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ",";
        out += Value(v[i]).toText();
    }
    return out;
}

std::string joinText(const Value::TextVec& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ",";
        out += v[i] ? *v[i] : std::string("null");
    }
    return out;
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
            return NumberText::parse(text()).value_or(std::nan(""));
        default:
            return 0;
    }
}

std::int32_t Value::toInt() const {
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
            return !text().empty();
        case Kind::Undefined:
        case Kind::Null:
            return false;
        default:
            return true;
    }
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Undefined:
            return "undefined";
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return boolean() ? "true" : "false";
        case Kind::Number:
            return NumberText::format(number());
        case Kind::Text:
            return text();
        case Kind::List: {
            std::string out;
            const auto& l = list();
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (i) out += ",";
                // Nothing inside a joined list shows as the empty text.
                if (!l[i].isNothing()) out += l[i].toText();
            }
            return out;
        }
        case Kind::IntVec:
            return joinVector(as<IntVec>());
        case Kind::UintVec:
            return joinVector(as<UintVec>());
        case Kind::NumberVec:
            return joinVector(as<NumberVec>());
        case Kind::TextVec:
            return joinText(as<TextVec>());
        case Kind::BoolVec: {
            std::string out;
            const auto& v = as<BoolVec>();
            for (std::size_t i = 0; i < v.size(); ++i)
                out += (i ? "," : "") + Value(bool(v[i])).toText();
            return out;
        }
        case Kind::IntVecVec:
            return joinVector(as<IntVecVec>());
        case Kind::UintVecVec:
            return joinVector(as<UintVecVec>());
        case Kind::NumberVecVec:
            return joinVector(as<NumberVecVec>());
        case Kind::TextVecVec:
            return joinVector(as<TextVecVec>());
        case Kind::BoolVecVec:
            return joinVector(as<BoolVecVec>());
    }
    return "";
}

std::size_t Value::length() const {
    return std::visit(
        [](const auto& x) -> std::size_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (requires { x.size(); } && !std::is_same_v<T, std::string>)
                return x.size();
            else
                return 0;
        },
        v_);
}

bool Value::operator==(const Value& other) const {
    if (kind() != other.kind()) return false;
    if (isNumber()) return sameNumber(number(), other.number());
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
