#include "app/SaveStore.h"

#include <cmath>
#include <cstdlib>

double SaveStore::toNumber(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return std::isfinite(*d) ? *d : 0;
    if (const std::string* s = std::get_if<std::string>(&v)) {
        char* end = nullptr;
        double d = std::strtod(s->c_str(), &end);
        return (end != s->c_str() && std::isfinite(d)) ? d : 0;
    }
    return 0;
}

long long SaveStore::toInt(const Value& v) {
    double d = toNumber(v);
    // Out-of-range values would be undefined as integers; a corrupt entry reads as 0.
    if (d >= 9.2e18 || d <= -9.2e18) return 0;
    return static_cast<long long>(d);
}

long long SaveStore::toInt(const std::map<std::string, Value>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : toInt(it->second);
}
