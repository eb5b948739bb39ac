/*
 * Decides whether a live value counts as changed: lists go to Value's strict equality, scalars to
 * a loose one that first turns booleans into numbers.
 */
#include "state/store/ValueCompare.h"

#include <cmath>

#include "util/NumberText.h"

namespace {
bool numberEqualsText(double n, const std::string& text) {
    auto parsed = NumberText::parse(text);
    return parsed && *parsed == n;
}
}  // namespace

bool ValueCompare::looseEquals(const Value& a, const Value& b) {
    if (a.isBoolean() && b.isBoolean()) return a.boolean() == b.boolean();
    // The recursion leaves only numbers and texts for the tests below: true against "1" becomes 1
    // against "1", which parses to 1 and matches.
    if (a.isBoolean()) return looseEquals(Value(a.boolean() ? 1 : 0), b);
    if (b.isBoolean()) return looseEquals(a, Value(b.boolean() ? 1 : 0));
    if (a.isNumber() && b.isNumber()) return a.number() == b.number();
    if (a.isText() && b.isText()) return a.text() == b.text();
    if (a.isNumber() && b.isText()) return numberEqualsText(a.number(), b.text());
    if (a.isText() && b.isNumber()) return numberEqualsText(b.number(), a.text());
    return false;
}

bool ValueCompare::changed(const Value& last, const Value& live) {
    if (last.isList() != live.isList()) return true;
    if (live.isList()) return !(last == live);
    return !looseEquals(last, live);
}
