/*
 * Holds the lock as an open descriptor: fd_ is 0 or more exactly while the lock is held. Acquiring
 * opens the file and tries a flock without waiting, and releasing closes the descriptor, leaving
 * the file in the folder.
 */
#include "runtime/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/platform/AppIdentity.h"

namespace rt {

std::string FolderLock::fileName() {
    return "." + AppIdentity::current().name + ".lock";
}

FolderLock::~FolderLock() {
    release();
}

FolderLock::Result FolderLock::acquire(const std::string& dir, std::string* error) {
    // A flock belongs to the open file, so a second open by this same object would collide with
    // its own lock.
    release();
    const std::string path = dir + "/" + fileName();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    ::fchmod(fd, 0600);  // one left by an older version may be readable by all
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Result::HeldElsewhere;
        if (error) *error = path + ": " + std::strerror(why);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace rt
