#include "app/MemorySaveStore.h"

namespace {
std::map<std::string, std::map<std::string, SaveStore::Value>>& disks() {
    static std::map<std::string, std::map<std::string, SaveStore::Value>> d;
    return d;
}
}  // namespace

std::shared_ptr<MemorySaveStore> MemorySaveStore::getLocal(const std::string& name) {
    auto store = std::make_shared<MemorySaveStore>(name);
    store->data = written(name);
    return store;
}

std::map<std::string, SaveStore::Value>& MemorySaveStore::written(const std::string& name) {
    return disks()[name];
}

void MemorySaveStore::wipeAll() {
    disks().clear();
}

MemorySaveStore::MemorySaveStore(std::string name) : name_(std::move(name)) {}

bool MemorySaveStore::flush() {
    ++flushCount;
    auto& disk = written(name_);
    for (auto it = data.begin(); it != data.end();) {
        if (std::holds_alternative<std::monostate>(it->second)) {
            disk.erase(it->first);
            it = data.erase(it);
        } else {
            disk[it->first] = it->second;
            ++it;
        }
    }
    return true;
}
