#pragma once

#include <string>

namespace rt {

// An advisory lock on a storage folder, so that one running game at a time uses it: a second
// copy started on the same folder finds it held and stops before it touches the save. The lock
// is a file in the folder, locked while this object lives and let go by the system when the
// process ends in any way.
class FolderLock {
  public:
    // ".NAME.lock", by the program's name.
    static std::string fileName();
    enum class Result { Locked, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Failed when the lock file cannot be made (a read-only folder), with the reason in `error`.
    Result acquire(const std::string& dir, std::string* error = nullptr);
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace rt
