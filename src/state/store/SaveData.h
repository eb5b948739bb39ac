#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "state/store/Value.h"

// The save store's key-value map. Components write through operator[] and read through get
// (or operator[], which leaves an undefined entry behind that no flush writes).
class SaveData {
  public:
    using Map = std::map<std::string, Value>;

    Value& operator[](const std::string& key) { return map_[key]; }
    // The value under key; undefined when the map has no such entry.
    const Value& get(const std::string& key) const;
    // Whether the map holds anything under key, null included; undefined counts as absent.
    bool has(const std::string& key) const;
    // Drops the entry: its row stays in the database and the key is back after a restart.
    void erase(const std::string& key) { map_.erase(key); }
    void clear() { map_.clear(); }
    std::size_t size() const { return map_.size(); }

    Map::iterator begin() { return map_.begin(); }
    Map::iterator end() { return map_.end(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }

  private:
    Map map_;
};
