/*
 * Tells whether a file holds a whole PNG by walking its chunks, with no pixel data inflated. The
 * path check reads a regular file of limited size into memory and hands the bytes to the second
 * check, which steps from the signature through chunk after chunk until IEND. Both return the
 * first problem met as text, so an empty string means the picture passed.
 */
#include "runtime/render/PngCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace rt {
namespace {

const char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kSignatureSize = 8;
// The largest file a library picture may be: far above any drawn one, it bounds the read.
constexpr std::size_t kMaxFileBytes = 64u << 20;

std::uint32_t bigEndian(const std::string& b, std::size_t at) {
    // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and
    // spill ones over the other three.
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

std::string PngCheck::problem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? "missing"
                               : std::string("cannot be read (") + std::strerror(errno) + ")";
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "cannot be read (not a file)";
    } else if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    } else {
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        // A read may deliver less than asked, so it repeats until the buffer is full; a file that
        // shrank since fstat ends the loop with 0.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got < bytes.size())
            why = "cannot be read (" + std::string(std::strerror(errno ? errno : EIO)) + ")";
        else
            why = problemOfBytes(bytes);
    }
    ::close(fd);
    return why;
}

std::string PngCheck::problemOfBytes(const std::string& b) {
    if (b.empty()) return "empty";
    if (b.size() < kSignatureSize || b.compare(0, kSignatureSize, kSignature, kSignatureSize) != 0)
        return "not a PNG picture";
    bool first = true;
    for (std::size_t at = kSignatureSize;;) {
        // Twelve bytes are the length, type and CRC of a chunk without data. The position never
        // passes the end, so the subtraction cannot wrap.
        if (b.size() - at < 12) return "cut short";
        const std::uint32_t length = bigEndian(b, at);
        if (length > b.size() - at - 12) return "cut short";
        const std::string type = b.substr(at + 4, 4);
        const auto* data = reinterpret_cast<const Bytef*>(b.data() + at + 4);
        // The CRC covers type and data but not the length field, hence the start at +4 and the 4
        // extra bytes.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), data, length + 4);
        if (crc != bigEndian(b, at + 8 + length))
            return "damaged (the " + type + " chunk's CRC does not match)";
        if (first) {
            if (type != "IHDR" || length != 13) return "not a PNG picture (no IHDR chunk first)";
            const std::uint32_t w = bigEndian(b, at + 8), h = bigEndian(b, at + 12);
            if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE)
                return std::to_string(w) + " x " + std::to_string(h) +
                       " pixels: a side must lie between 1 and " + std::to_string(MAX_SIDE);
            first = false;
        }
        // A 13-byte IHDR at 8 puts the next chunk at 33.
        at += 12 + length;
        if (type == "IEND") return "";  // bytes after the end are no part of the picture
    }
}

}  // namespace rt
