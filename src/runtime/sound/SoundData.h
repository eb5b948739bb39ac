#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// Decoded samples of one sound: interleaved floats in [-1, 1] at the file's own rate.
struct SoundData {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::int64_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double lengthMs() const { return rate > 0 ? frames() * 1000.0 / rate : 0; }

    // A RIFF WAVE file: PCM 8, 16, 24 or 32 bits, or 32-bit float; one or more channels (the
    // first two are kept). Null with a reason for anything else.
    static std::shared_ptr<const SoundData> loadWav(const std::string& path, std::string* error);
    static std::shared_ptr<const SoundData> parseWav(const std::vector<std::uint8_t>& bytes,
                                                     std::string* error);
};

}  // namespace rt
