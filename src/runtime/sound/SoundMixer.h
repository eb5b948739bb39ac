#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundData.h"

namespace rt {

// Every channel that sounds. The mixer keeps each live channel until its pass ends or it is
// stopped; the audio device (window backend) pulls the mixed samples from mix().
class SoundMixer {
  public:
    static SoundMixer& get();

    // Stops every sound at once (no completion follows).
    static void stopAll();
    int liveCount() const { return static_cast<int>(live_.size()); }

    // --- used by Sound and SoundChannel ----------------------------------------------------
    SoundChannelPtr start(std::shared_ptr<const SoundData> data, double startMs, double volume);
    // Drops the channel from the live set and its samples from the mix; returns the mixer's
    // reference so the caller can finish with it.
    SoundChannelPtr release(SoundChannel* ch);
    void setVoiceVolume(std::uint64_t voice, double volume);

    // --- used by the audio device (any thread) ---------------------------------------------
    // Fills `frames` interleaved stereo float frames at `rate`: the sum of the live channels,
    // each times its volume, through a peak limiter. While the sum stays within [-1, 1] it
    // passes unchanged (bit for bit once the limiter has recovered); louder moments are turned
    // down smoothly just enough (the gain falls ahead of a peak within the block and recovers
    // over RELEASE_MS) instead of being cut off at full scale.
    void mix(float* out, int frames, int rate);

    static constexpr double RELEASE_MS = 80;
    static constexpr double ATTACK_MS = 2;
    // What the limiter saw since the last reset: samples of the sum beyond full scale, samples
    // it still had to clamp (none unless a sum is not a number or infinite), the loudest sum.
    struct Meter {
        long overFullScale = 0;
        long clamped = 0;
        float peak = 0;
    };
    Meter meter();
    void resetMeter();

  private:
    // Scales the summed block in place; `gain_` carries the limiter's state between blocks.
    void limit(float* out, int frames, int rate);

    struct Voice {
        std::uint64_t id;
        std::shared_ptr<const SoundData> data;
        double cursor;  // in frames of the data
        float volume;
    };
    std::vector<SoundChannelPtr> live_;
    std::mutex mutex_;  // guards voices_: the audio device reads them on its own thread
    std::vector<Voice> voices_;
    std::uint64_t nextVoice_ = 1;
    double gain_ = 1;            // guarded by mutex_, as are the two below
    std::vector<float> needed_;  // per frame of a block: the gain that keeps it within range
    Meter meter_;
};

}  // namespace rt
