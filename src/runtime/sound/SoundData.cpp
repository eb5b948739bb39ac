/*
 * Decodes a RIFF WAVE file into interleaved floats. loadWav() reads the whole file and parseWav()
 * walks its chunks, checks the format and converts each sample through sampleAt(). A failure
 * returns null and, if the caller passed an error string, leaves the reason there.
 */
#include "runtime/sound/SoundData.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace rt {
namespace {

// Assembles the value byte by byte, so the result does not depend on the machine's byte order or
// on alignment.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

float sampleAt(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::uint32_t u = le32(p);
        static_assert(sizeof f == sizeof u);
        std::copy_n(reinterpret_cast<const char*>(&u), sizeof f, reinterpret_cast<char*>(&f));
        return f;
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (p[0] - 128) / 128.0f;
        case 16:
            return std::int16_t(le16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back down carries the
            // sign: 00 00 80 becomes 0x80000000, then -8388608, which is -1.0.
            std::int32_t v = (p[0] << 8) | (p[1] << 16) | (std::uint32_t(p[2]) << 24);
            return (v >> 8) / 8388608.0f;
        }
        default:
            return std::int32_t(le32(p)) / 2147483648.0f;
    }
}

}  // namespace

std::shared_ptr<const SoundData> SoundData::loadWav(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Parsed with a local reason so that the path can be put in front of it.
    std::string why;
    auto data = parseWav(bytes, &why);
    if (!data && error) *error = path + ": " + why;
    return data;
}

std::shared_ptr<const SoundData> SoundData::parseWav(const std::vector<std::uint8_t>& bytes,
                                                     std::string* error) {
    const std::uint8_t* b = bytes.data();
    std::size_t n = bytes.size();
    if (n < 12 || std::string(b, b + 4) != "RIFF" || std::string(b + 8, b + 12) != "WAVE") {
        fail(error, "not a RIFF WAVE file");
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= n) {
        std::string id(b + at, b + at + 4);
        std::size_t size = le32(b + at + 4);
        std::size_t body = at + 8;
        // The declared size may run past the end of the file; only the bytes really there are
        // used. The loop condition keeps body within n, so the subtraction cannot wrap.
        std::size_t avail = std::min(size, n - body);
        if (id == "fmt ") {
            if (avail < 16) {
                fail(error, "short fmt chunk");
                return nullptr;
            }
            format = le16(b + body);
            channels = le16(b + body + 2);
            rate = int(le32(b + body + 4));
            bits = le16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format GUID.
            if (format == 0xFFFE && avail >= 26) format = le16(b + body + 24);
        } else if (id == "data") {
            data = b + body;
            dataSize = avail;  // a truncated file keeps what it has
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte, so
        // the next header is 6 bytes on. Unknown chunks are skipped the same way.
        at = body + size + (size & 1);
    }
    if (!format) {
        fail(error, "no fmt chunk");
        return nullptr;
    }
    if (!data) {
        fail(error, "no data chunk");
        return nullptr;
    }
    bool isFloat = format == 3;
    // Past this check bits is 8, 16, 24 or 32, which sampleAt() relies on, since its default case
    // reads four bytes.
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32)) {
        fail(error, "unsupported format " + std::to_string(format) + " with " +
                        std::to_string(bits) + " bits");
        return nullptr;
    }
    if (channels < 1 || rate < 1 || rate > 384000) {
        fail(error, "bad channel count or rate");
        return nullptr;
    }
    auto out = std::make_shared<SoundData>();
    out->rate = rate;
    out->channels = std::min(channels, 2);
    int bytesPerSample = bits / 8;
    // The stride counts every channel in the file, even those not kept: with six 16-bit channels a
    // frame is 12 bytes, of which the first 4 are read.
    std::size_t frameBytes = std::size_t(bytesPerSample) * channels;
    // Whole frames only; the division leaves out a partial frame at the end, so the loop never
    // reads beyond the data.
    std::size_t frames = dataSize / frameBytes;
    out->samples.reserve(frames * out->channels);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::uint8_t* p = data + f * frameBytes;
        for (int c = 0; c < out->channels; ++c)
            out->samples.push_back(sampleAt(p + c * bytesPerSample, bits, isFloat));
    }
    return out;
}

}  // namespace rt
