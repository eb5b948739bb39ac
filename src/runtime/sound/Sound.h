#pragma once

#include <memory>
#include <string>

#include "runtime/sound/SoundData.h"

namespace rt {

class SoundChannel;

// A sound asset of the library: ASSET_DIR/sounds/ID.wav, decoded once and shared by every
// Sound of that id. A missing or unreadable file gives a silent sound of length 0.
class Sound {
  public:
    explicit Sound(std::string id);

    const std::string& id() const { return id_; }
    // Whether the file was read.
    bool loaded() const { return data_ != nullptr; }
    // Length in milliseconds.
    double length() const { return data_ ? data_->lengthMs() : 0; }

    // One pass from startMs (clamped to the sound) at the given volume. The channel reports
    // SOUND_COMPLETE when the pass reaches the end, never inside this call.
    std::shared_ptr<SoundChannel> play(double startMs = 0, double volume = 1);

    // Forgets the decoded files (tests that change the asset folder).
    static void clearCache();

  private:
    std::string id_;
    std::shared_ptr<const SoundData> data_;
};

}  // namespace rt
