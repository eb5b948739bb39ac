#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// Files of the app's storage folder and the install folder. Every operation answers whether it
// worked instead of throwing. Writes replace their target atomically (a sibling temporary file,
// flushed to disk, then renamed over it), so a crash never leaves a half-written target.
class Files {
  public:
    static bool exists(const std::string& path);
    // Size in bytes; none when the file does not exist or cannot be read.
    static std::optional<std::uint64_t> size(const std::string& path);
    // Modification time in nanoseconds since the Unix epoch; none when missing.
    static std::optional<std::int64_t> modificationTime(const std::string& path);
    // Copies from over to, replacing it.
    static bool copy(const std::string& from, const std::string& to);
    // Deletes the file; true when it is gone afterwards (also when it never existed).
    static bool remove(const std::string& path);
    // Free bytes of the volume that holds path (a file or a folder).
    static std::optional<std::uint64_t> freeSpace(const std::string& path);
    static std::optional<std::string> readAll(const std::string& path);
    static bool writeAll(const std::string& path, const std::string& bytes);
    // Whether new files can be made in the folder (a database needs that for its journal).
    // Not counted by the fault injection below.
    static bool canCreateIn(const std::string& folder);
    // Makes a file readable and writable by its owner only (0600); true when it is so or does
    // not exist. Files this class writes are made so from the start. Not counted either.
    static bool makeOwnerOnly(const std::string& path);

    // Fault injection for tests. Every file operation above, and any other I/O that reports
    // itself through countOperation (the tests' database file layer does), is counted; the
    // n-th counted operation from now fails (n from 1; 0 switches failing off).
    static void failOperation(int n);
    static int operationCount();
    // Counts one operation; true when this one is to fail.
    static bool countOperation();
    // Replaces the volume's answer in freeSpace (tests of the space check); none restores it.
    static void setFreeSpaceForTest(std::optional<std::uint64_t> bytes);
};

}  // namespace rt
