#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runtime/loop/Random.h"

// List helpers of the base library: deep copies and shuffling.
class ArrayUtil {
  public:
    static inline const std::string VERSION = "1.0.0";

    // A deep copy: the list and everything in it, nested lists included.
    template <class T>
    static std::vector<T> clone(const std::vector<T>& value) {
        return value;
    }

    // Fisher-Yates: for i from the last index down to 1, j = floor(r * (i + 1)), the entries at
    // i and j swap. In place, or on a copy when clone is true; the shuffled list either way.
    template <class T>
    static std::vector<T> shuffle(std::vector<T>& list, bool clone = false) {
        std::vector<T> copy;
        std::vector<T>& target = clone ? (copy = list) : list;
        for (std::size_t i = target.size(); i-- > 1;) {
            const auto j = static_cast<std::size_t>(std::floor(rt::random() * double(i + 1)));
            std::swap(target[i], target[std::min(j, i)]);
        }
        return target;
    }
};
