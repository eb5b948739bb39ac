/*
 * Times one pass by the runtime clock and tells the mixer when it stops, ends or changes volume.
 */
#include "runtime/sound/SoundChannel.h"

#include <algorithm>

#include "runtime/loop/Clock.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

SoundChannel::SoundChannel(std::uint64_t voice, double startMs, double lengthMs, double volume)
    : voice_(voice),
      startPos_(std::clamp(startMs, 0.0, lengthMs)),
      startClock_(Clock::nowMs()),
      length_(lengthMs),
      volume_(std::max(0.0, volume)) {}

double SoundChannel::position() const {
    if (!playing_) return heldPos_;
    // Capped because the clock may already be past the end when the completion task runs.
    return std::min(length_, startPos_ + (Clock::nowMs() - startClock_));
}

double SoundChannel::endsAtMs() const {
    // Started at clock 1000 from 200 of 500 ms, the pass ends at 1300.
    return startClock_ + (length_ - startPos_);
}

void SoundChannel::setVolume(double v) {
    volume_ = std::max(0.0, v);
    if (playing_) SoundMixer::get().setVoiceVolume(voice_, volume_);
}

void SoundChannel::stop() {
    if (!playing_) return;
    // Read while playing_ is still true; afterwards position() would return the old heldPos_.
    heldPos_ = position();
    playing_ = false;
    SoundMixer::get().release(this);
}

void SoundChannel::complete() {
    if (!playing_) return;
    heldPos_ = length_;
    playing_ = false;
    Event e(Event::SOUND_COMPLETE);
    // The mixer lets go of the channel here; the listeners may drop theirs too.
    auto keep = SoundMixer::get().release(this);
    dispatchEvent(e);
}

}  // namespace rt
