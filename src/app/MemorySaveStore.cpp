/*
 * Keeps two process-wide maps by store name, the written keys and the open stores: getLocal()
 * loads a new store from the first, and flush() copies its data back.
 */
#include "app/MemorySaveStore.h"

#include <map>
#include <memory>
#include <vector>

namespace {
std::map<std::string, SaveStore::Data>& disks() {
    static std::map<std::string, SaveStore::Data> d;
    return d;
}
std::map<std::string, std::unique_ptr<MemorySaveStore>>& open() {
    static std::map<std::string, std::unique_ptr<MemorySaveStore>> o;
    return o;
}
}  // namespace

MemorySaveStore* MemorySaveStore::getLocal(const std::string& name) {
    auto& slot = open()[name];
    if (!slot) {
        slot = std::make_unique<MemorySaveStore>(name);
        slot->data = written(name);
    }
    return slot.get();
}

SaveStore::Data& MemorySaveStore::written(const std::string& name) {
    return disks()[name];
}

void MemorySaveStore::resetForTest() {
    // Destroys the stores, so pointers from getLocal() are invalid afterwards and unflushed keys
    // are lost.
    open().clear();
}

void MemorySaveStore::wipeAll() {
    open().clear();
    disks().clear();
}

MemorySaveStore::MemorySaveStore(std::string name) : name_(std::move(name)) {}

bool MemorySaveStore::flush() {
    ++flushCount;
    Data& disk = written(name_);
    // Null keys are erased after the loop, since erasing the current key would invalidate its
    // iterator.
    std::vector<std::string> deleted;
    for (auto& [key, value] : data) {
        if (value.isNull()) {
            disk.erase(key);
            deleted.push_back(key);
        } else if (!value.isUndefined()) {
            disk[key] = value;
        }
    }
    for (const auto& key : deleted) data.erase(key);
    return true;
}
