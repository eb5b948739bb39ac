#pragma once

#include <cstdint>
#include <string>

namespace rt {

// The audio device: 44.1 kHz stereo floats pulled from the sound mixer on SDL's audio thread.
// Without a device the game runs on silently; channels keep their times either way.
class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Needs SDL's audio subsystem; false with SDL's message.
    bool open(std::string* error);
    void close();
    bool isOpen() const { return device_ != 0; }
    int rate() const { return rate_; }

  private:
    std::uint32_t device_ = 0;
    int rate_ = 44100;
};

}  // namespace rt
