/*
 * Turns loosely typed saved values into numbers or texts. int32 and numbers both go through
 * number, so one rule decides what counts as a number; texts has its own.
 */
#include "state/SavedValue.h"

#include <cmath>

#include "util/NumberText.h"

std::optional<double> SavedValue::number(const Value& v) {
    std::optional<double> n;
    if (v.isNumber()) n = v.number();
    if (v.isBoolean()) n = v.boolean() ? 1 : 0;
    if (v.isText()) n = NumberText::parse(v.text());
    // Infinity and NaN become none, so they cannot reach a field.
    if (n && !std::isfinite(*n)) return std::nullopt;
    return n;
}

std::optional<std::int32_t> SavedValue::int32(const Value& v) {
    const auto n = number(v);
    if (!n) return std::nullopt;
    return Value(*n).toInt();
}

std::optional<std::vector<std::optional<double>>> SavedValue::numbers(const Value& v) {
    std::vector<std::optional<double>> out;
    auto take = [&](const auto& vec) {
        // An unreadable element keeps its place as none, so indexes still match: 1, "x", 3 gives
        // three entries, the second none.
        for (const auto& e : vec) out.push_back(number(Value(e)));
        return out;
    };
    if (const auto* p = v.getIf<Value::IntVec>()) return take(*p);
    if (const auto* p = v.getIf<Value::UintVec>()) return take(*p);
    if (const auto* p = v.getIf<Value::NumberVec>()) return take(*p);
    if (const auto* p = v.getIf<Value::List>()) return take(*p);
    return std::nullopt;
}

std::optional<std::vector<std::string>> SavedValue::texts(const Value& v) {
    std::vector<std::string> out;
    if (const auto* p = v.getIf<Value::TextVec>()) {
        for (const auto& e : *p) out.push_back(e.value_or(""));
        return out;
    }
    if (const auto* p = v.getIf<Value::List>()) {
        // A nested list or other non-scalar likewise becomes "" instead of shifting its
        // neighbours.
        for (const auto& e : *p) out.push_back(e.isScalar() ? e.toText() : "");
        return out;
    }
    return std::nullopt;
}
