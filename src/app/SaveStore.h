#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

// The save store as the app frame uses it: one flat key-value map `data` and a flush that
// writes what changed. A key set to null is deleted at the next flush.
class SaveStore {
  public:
    // What a key holds: nothing (undefined), null, a number or a text.
    class Value {
      public:
        Value() = default;
        Value(std::nullptr_t) : v_(Null{}) {}
        Value(int n) : v_(static_cast<double>(n)) {}
        Value(long long n) : v_(static_cast<double>(n)) {}
        Value(double n) : v_(n) {}
        Value(const char* s) : v_(std::string(s)) {}
        Value(std::string s) : v_(std::move(s)) {}

        bool isUndefined() const { return v_.index() == 0; }
        bool isNull() const { return v_.index() == 1; }
        bool isNothing() const { return isUndefined() || isNull(); }
        // As a whole number, cut towards 0; a text is read as a number first; anything that
        // is not a number (or lies outside 32 bits) gives 0.
        std::int32_t toInt() const;
        double toNumber() const;
        bool operator==(const Value& o) const = default;

      private:
        struct Undefined {
            bool operator==(const Undefined&) const = default;
        };
        struct Null {
            bool operator==(const Null&) const = default;
        };
        std::variant<Undefined, Null, double, std::string> v_;
    };

    // The key-value map: written through operator[], read through get.
    class Data {
      public:
        using Map = std::map<std::string, Value>;
        Value& operator[](const std::string& key) { return map_[key]; }
        // The value under key; undefined when there is none.
        const Value& get(const std::string& key) const;
        bool has(const std::string& key) const;
        void erase(const std::string& key) { map_.erase(key); }
        Map::iterator begin() { return map_.begin(); }
        Map::iterator end() { return map_.end(); }
        Map::const_iterator begin() const { return map_.begin(); }
        Map::const_iterator end() const { return map_.end(); }

      private:
        Map map_;
    };

    virtual ~SaveStore() = default;

    Data data;

    // Writes the changed keys; false when they did not reach the disk.
    virtual bool flush() = 0;
    // A backup copy of what was written; a store without one ignores it.
    virtual void backupEXE() {}
};
