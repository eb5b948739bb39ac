/*
 * Wraps POSIX and std::filesystem calls so that failure comes back as false or none. Most public
 * operations first pass through countOperation, which can make a chosen one fail before it touches
 * the disk. Both writing operations end in replaceWith, which builds the new content beside the
 * target and renames it into place. The counter, the failure point and the free-space override are
 * shared by the whole process.
 */
#include "runtime/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace rt {
namespace fs = std::filesystem;

namespace {
int g_failAt = 0;
int g_count = 0;
std::optional<std::uint64_t> g_freeSpace;

// One write may take fewer bytes than asked, so it goes on from where the last one stopped: 10
// bytes with 4 taken leaves data 4 further on and len at 6.
bool writeFully(int fd, const char* data, std::size_t len) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) return false;
        data += n;
        len -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes bytes to a temporary sibling of path, syncs it and renames it over path.
bool replaceWith(const std::string& path, const std::string& bytes) {
    // The temporary file is in the same folder because rename cannot cross file systems.
    const std::string tmp = path + ".part";
    // The storage folder's files are the player's save: for the user only.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);  // a part file left by a crash keeps the mode it was made with
    // Synced before the rename; otherwise a crash could leave the new name pointing at content
    // that never reached the disk.
    bool ok = writeFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // The close stands first so that it runs even when the write failed; the other way round, the
    // short circuit would leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    fs::path parent = fs::path(path).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The folder sync is best effort: the target is already replaced, so a failure here does not
    // change the answer.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> readFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        // Reads until 0, the end of the file, so no size is needed beforehand; an empty file gives
        // an empty text, not none.
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}
}  // namespace

bool Files::canCreateIn(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool Files::makeOwnerOnly(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link fails the regular-file test below and its
    // target's mode is left alone.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    // The mask includes the set-id and sticky bits, so a mode such as 04600 is also brought back
    // to 0600.
    if ((st.st_mode & 07777) == 0600) return true;
    return ::chmod(path.c_str(), 0600) == 0;
}

bool Files::exists(const std::string& path) {
    if (countOperation()) return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::uint64_t> Files::size(const std::string& path) {
    if (countOperation()) return std::nullopt;
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return n;
}

std::optional<std::int64_t> Files::modificationTime(const std::string& path) {
    if (countOperation()) return std::nullopt;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool Files::copy(const std::string& from, const std::string& to) {
    if (countOperation()) return false;
    auto bytes = readFile(from);
    if (!bytes) return false;
    // A copy counts as two operations, the read and the write. After failOperation(2) a copy reads
    // its source, then fails here with the target untouched.
    if (countOperation()) return false;
    return replaceWith(to, *bytes);
}

bool Files::remove(const std::string& path) {
    if (countOperation()) return false;
    std::error_code ec;
    fs::remove(path, ec);
    // fs::remove reports no error for a missing file, so that case also ends as true.
    return !ec && !fs::exists(path, ec);
}

std::optional<std::uint64_t> Files::freeSpace(const std::string& path) {
    if (countOperation()) return std::nullopt;
    if (g_freeSpace) return g_freeSpace;
    std::error_code ec;
    fs::path p(path);
    // The file itself may not exist yet: ask for the folder that would hold it.
    if (!fs::is_directory(p, ec)) p = p.parent_path();
    // A bare name such as "save.db" has an empty parent, which stands for the working folder.
    if (p.empty()) p = ".";
    auto info = fs::space(p, ec);
    if (ec) return std::nullopt;
    return info.available;
}

std::optional<std::string> Files::readAll(const std::string& path) {
    if (countOperation()) return std::nullopt;
    return readFile(path);
}

bool Files::writeAll(const std::string& path, const std::string& bytes) {
    if (countOperation()) return false;
    return replaceWith(path, bytes);
}

void Files::failOperation(int n) {
    g_failAt = n;
    g_count = 0;
}

int Files::operationCount() {
    return g_count;
}

bool Files::countOperation() {
    ++g_count;
    // Only the exact n-th operation fails; the count moves past it and later ones succeed.
    if (g_failAt > 0 && g_count == g_failAt) return true;
    return false;
}

void Files::setFreeSpaceForTest(std::optional<std::uint64_t> bytes) {
    g_freeSpace = bytes;
}

}  // namespace rt
