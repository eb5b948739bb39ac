#pragma once

#include <string>
#include <vector>

#include "state/store/SaveData.h"
#include "util/BaseClass.h"

// Brings save keys written by older versions to their current names. Batches are numbered;
// "System.MigrationNo" holds how many have run, so each runs once per install.
class Migration : public BaseClass {
  public:
    explicit Migration(bool enableDebugLog = false, IFLogger* logger = nullptr);

    // Runs every batch that is due on the store's own map and returns that map.
    SaveData& migrate(SaveData& map);
    // Batch 0: the "System." keys of the app frame, the ad layer and the services.
    void doBatch000();

    SaveData* data = nullptr;
    int batchNo = 0;
    std::vector<void (Migration::*)()> batchList;

  private:
    int getBatchNo() const;
    // Moves the value of the first present old key to newKey and sets the old keys present to
    // null; without any, newKey keeps what it holds, or takes fallback when it holds nothing.
    void moveKey(const std::string& newKey, const std::vector<std::string>& oldKeys,
                 const Value& fallback);
    // The same for a flag: newKey becomes whether the old value equals 1.
    void moveFlag(const std::string& newKey, const std::string& oldKey);
};
