#pragma once

#include <map>
#include <string>
#include <variant>

// The save store as the app frame uses it: one flat key-value map and a flush that writes
// what changed. A key set to null (monostate) is deleted at the next flush.
class SaveStore {
  public:
    using Value = std::variant<std::monostate, double, std::string>;

    virtual ~SaveStore() = default;

    std::map<std::string, Value> data;

    // Writes the changed keys; false when the write failed.
    virtual bool flush() = 0;
    // A backup copy of what was written; stores without one ignore it.
    virtual void backupEXE() {}

    // A value read as a whole number: numbers are cut, texts parsed ("12.7" gives 12),
    // anything else (absent, null, not a number) gives 0.
    static long long toInt(const Value& v);
    static long long toInt(const std::map<std::string, Value>& map, const std::string& key);
    static double toNumber(const Value& v);
};
