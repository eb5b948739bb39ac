#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/SaveStore.h"

// A save store kept in process memory, one per name: what a flush wrote is there for the
// next store opened under the same name in this process. Serves until the SQL store is in.
class MemorySaveStore : public SaveStore {
  public:
    // The store named `name`, with every key written so far loaded.
    static std::shared_ptr<MemorySaveStore> getLocal(const std::string& name);
    // What the flushes have written under a name (tests read it as "the disk").
    static std::map<std::string, Value>& written(const std::string& name);
    // Forgets every store's written keys (a fresh install).
    static void wipeAll();

    explicit MemorySaveStore(std::string name);
    bool flush() override;
    int flushCount = 0;

  private:
    std::string name_;
};
