/*
 * Stores byte strings as records in one file, each behind a four-byte length with the most
 * significant byte first. Both writers pass the complete new content to writeAll, and read takes
 * back only the first record. An empty path_ marks a refused name.
 */
#include "ui/MyFile.h"

#include <cstdint>

#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MyFile";

bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}
}  // namespace

MyFile::MyFile(const std::string& fileName) {
    if (plainFileName(fileName))
        path_ = rt::Paths::storageDir() + "/" + fileName;
    else
        Log::logWarning(kLogName, "not a plain file name; nothing is bound: " + fileName);
}

std::string MyFile::record(const std::string& object) {
    const auto n = static_cast<std::uint32_t>(object.size());
    std::string out;
    // An object of 300 bytes gets the prefix 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xFF);
    return out + object;
}

bool MyFile::write_new(const std::string& object) {
    return !path_.empty() && rt::Files::writeAll(path_, record(object));
}

bool MyFile::write_append(const std::string& object) {
    if (path_.empty()) return false;
    const std::string before = rt::Files::readAll(path_).value_or("");
    return rt::Files::writeAll(path_, before + record(object));
}

std::optional<std::string> MyFile::read() const {
    if (path_.empty()) return std::nullopt;
    auto bytes = rt::Files::readAll(path_);
    if (!bytes || bytes->size() < 4) return std::nullopt;
    std::uint32_t n = 0;
    // Without the cast, a byte of 0x80 or more could be sign-extended and overwrite the higher
    // bits.
    for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>((*bytes)[i]);
    // The size is at least 4 here, so the subtraction cannot wrap. A record cut short gives none,
    // not a partial object.
    if (bytes->size() - 4 < n) return std::nullopt;
    return bytes->substr(4, n);
}

void MyFile::_delete() {
    if (exists()) rt::Files::remove(path_);
}

bool MyFile::exists() const {
    return !path_.empty() && rt::Files::exists(path_);
}
