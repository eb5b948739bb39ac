/*
 * Converts and looks up saved values so that missing or unreadable entries give defaults instead
 * of errors.
 */
#include "app/SaveStore.h"

#include <cmath>
#include <cstdlib>

double SaveStore::Value::toNumber() const {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    // A leading number is enough: "12abc" gives 12, "abc" gives 0.
    if (const std::string* s = std::get_if<std::string>(&v_)) {
        char* end = nullptr;
        double d = std::strtod(s->c_str(), &end);
        return end != s->c_str() ? d : 0;
    }
    return 0;
}

std::int32_t SaveStore::Value::toInt() const {
    double d = toNumber();
    // A corrupt entry reads as 0 rather than as an undefined conversion.
    if (!std::isfinite(d) || d >= 2147483648.0 || d <= -2147483649.0) return 0;
    return static_cast<std::int32_t>(d);
}

const SaveStore::Value& SaveStore::Data::get(const std::string& key) const {
    // Returned by reference for a missing key, so a read, unlike operator[], adds no entry.
    static const Value undefined;
    auto it = map_.find(key);
    return it == map_.end() ? undefined : it->second;
}

bool SaveStore::Data::has(const std::string& key) const {
    auto it = map_.find(key);
    return it != map_.end() && !it->second.isUndefined();
}
