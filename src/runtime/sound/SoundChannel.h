#pragma once

#include <cstdint>
#include <memory>

#include "runtime/display/EventDispatcher.h"
#include "runtime/sound/SoundData.h"

namespace rt {

// One pass of a sound, on the runtime clock: its position is the clock time since the pass
// began plus the start position, and its completion is a scheduler task at the end, so a run
// on virtual time hears what the window plays. A stopped channel never reports completion.
class SoundChannel : public EventDispatcher {
  public:
    SoundChannel(std::uint64_t voice, double startMs, double lengthMs, double volume);

    // Position in milliseconds; it stays where the pass stopped or ended.
    double position() const;
    double volume() const { return volume_; }
    // Any volume from 0 up, 2.5 included, reaches the mix unchanged.
    void setVolume(double v);
    void stop();
    bool isPlaying() const { return playing_; }

    // --- used by the mixer -----------------------------------------------------------------
    std::uint64_t voice() const { return voice_; }
    double endsAtMs() const;
    // The pass reached its end: stop counting, then report SOUND_COMPLETE.
    void complete();

  private:
    std::uint64_t voice_;
    double startPos_;
    double startClock_;
    double length_;
    double volume_;
    double heldPos_ = 0;
    bool playing_ = true;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace rt
