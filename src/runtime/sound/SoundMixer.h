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
    // each times its volume, clamped to [-1, 1].
    void mix(float* out, int frames, int rate);

  private:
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
};

}  // namespace rt
