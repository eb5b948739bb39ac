#pragma once

#include "state/store/Value.h"

// How the flush decides that a key has changed since it was last written.
class ValueCompare {
  public:
    // Loose equality of two scalars: a text equals a number when it reads as that number (a
    // blank text reads as 0), a boolean counts as 1 or 0 against a number or a text, NaN
    // equals nothing.
    static bool looseEquals(const Value& a, const Value& b);
    // Whether live differs from the last-written value, neither being null nor undefined:
    // a list against a non-list always differs; two lists differ unless they are of the same
    // kind with the same elements of the same types; two scalars differ unless loosely equal.
    static bool changed(const Value& last, const Value& live);
};
