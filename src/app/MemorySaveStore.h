#pragma once

#include <string>

#include "app/SaveStore.h"

// A save store kept in process memory, one per name, until the SQL store takes its place.
// What a flush wrote stays for the next run in the same process (see resetForTest).
class MemorySaveStore : public SaveStore {
  public:
    // Opens the store of that name with every written key loaded, or returns the one open.
    static MemorySaveStore* getLocal(const std::string& name);
    // What the flushes have written under a name: the store's "disk".
    static Data& written(const std::string& name);
    // Ends every open store, as the end of a run does; the written keys stay.
    static void resetForTest();
    // Forgets the written keys too: a fresh install.
    static void wipeAll();

    explicit MemorySaveStore(std::string name);
    bool flush() override;
    int flushCount = 0;

  private:
    std::string name_;
};
