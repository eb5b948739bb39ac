/*
 * Both lookups go through find, so asking for a missing key adds no entry, unlike operator[].
 */
#include "state/store/SaveData.h"

const Value& SaveData::get(const std::string& key) const {
    static const Value kUndefined;
    auto it = map_.find(key);
    return it == map_.end() ? kUndefined : it->second;
}

bool SaveData::has(const std::string& key) const {
    auto it = map_.find(key);
    return it != map_.end() && !it->second.isUndefined();
}
