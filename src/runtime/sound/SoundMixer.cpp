#include "runtime/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "runtime/loop/Runtime.h"

namespace rt {

SoundMixer& SoundMixer::get() {
    static SoundMixer m;
    return m;
}

void SoundMixer::stopAll() {
    auto live = get().live_;
    for (auto& ch : live) ch->stop();
}

SoundChannelPtr SoundMixer::start(std::shared_ptr<const SoundData> data, double startMs,
                                  double volume) {
    double length = data ? data->lengthMs() : 0;
    auto ch = std::make_shared<SoundChannel>(nextVoice_++, startMs, length, volume);
    live_.push_back(ch);
    if (data) {
        std::lock_guard<std::mutex> lock(mutex_);
        double cursor = std::clamp(startMs, 0.0, length) * data->rate / 1000.0;
        voices_.push_back({ch->voice(), std::move(data), cursor, float(ch->volume())});
    }
    // The task holds the channel weakly and does nothing once the pass was stopped, so a
    // stopped channel never reports completion.
    std::weak_ptr<SoundChannel> weak = ch;
    Runtime::get().scheduler().post(ch->endsAtMs(), [weak] {
        if (auto c = weak.lock()) c->complete();
    });
    return ch;
}

SoundChannelPtr SoundMixer::release(SoundChannel* ch) {
    SoundChannelPtr kept;
    auto it = std::find_if(live_.begin(), live_.end(),
                           [ch](const SoundChannelPtr& p) { return p.get() == ch; });
    if (it != live_.end()) {
        kept = *it;
        live_.erase(it);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(voices_, [ch](const Voice& v) { return v.id == ch->voice(); });
    return kept;
}

void SoundMixer::setVoiceVolume(std::uint64_t voice, double volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_)
        if (v.id == voice) v.volume = float(volume);
}

void SoundMixer::mix(float* out, int frames, int rate) {
    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        const SoundData& d = *it->data;
        const std::int64_t total = d.frames();
        const double step = double(d.rate) / rate;
        for (int i = 0; i < frames; ++i) {
            auto f = static_cast<std::int64_t>(it->cursor);
            if (f >= total) break;
            float l = d.samples[f * d.channels];
            float r = d.channels > 1 ? d.samples[f * d.channels + 1] : l;
            out[2 * i] += l * it->volume;
            out[2 * i + 1] += r * it->volume;
            it->cursor += step;
        }
        // Finished samples leave the mix; the channel itself ends on the runtime clock.
        if (static_cast<std::int64_t>(it->cursor) >= total)
            it = voices_.erase(it);
        else
            ++it;
    }
    // Silence needs no limiting: the limiter starts each sounding stretch at unity.
    if (voices_.empty()) gain_ = 1;
    limit(out, frames, rate);
}

void SoundMixer::limit(float* out, int frames, int rate) {
    if (frames <= 0) return;
    needed_.resize(std::size_t(frames));
    bool loud = false;
    for (int i = 0; i < frames; ++i) {
        const float l = std::abs(out[2 * i]), r = std::abs(out[2 * i + 1]);
        const float peak = std::max(l, r);
        meter_.peak = std::max(meter_.peak, peak);
        meter_.overFullScale += (l > 1.0f) + (r > 1.0f);
        const bool over = peak > 1.0f;
        loud = loud || over;
        needed_[i] = over ? 1.0f / peak : 1.0f;
    }
    if (!loud && gain_ == 1) return;
    // Ahead of a peak the gain falls over about ATTACK_MS (looking back from it), so the wave
    // keeps its shape; after it the gain climbs back over about RELEASE_MS.
    const double attack = 1 - std::exp(-1000.0 / (ATTACK_MS * rate));
    const double release = 1 - std::exp(-1000.0 / (RELEASE_MS * rate));
    for (int i = frames - 2; i >= 0; --i)
        needed_[i] = std::min(needed_[i], float(needed_[i + 1] + (1 - needed_[i + 1]) * attack));
    double g = gain_;
    for (int i = 0; i < frames; ++i) {
        g = std::min<double>(needed_[i], g + (1 - g) * release);
        // Within a hair of unity (-80 dB) the gain is unity again, so quiet sounds pass
        // unchanged instead of creeping towards it for ever.
        if (g > 0.9999) g = 1;
        for (int c = 0; c < 2; ++c) {
            float& v = out[2 * i + c];
            const float scaled = float(v * g);
            v = std::clamp(scaled, -1.0f, 1.0f);
            meter_.clamped += v != scaled;
        }
    }
    gain_ = g;
}

SoundMixer::Meter SoundMixer::meter() {
    std::lock_guard<std::mutex> lock(mutex_);
    return meter_;
}

void SoundMixer::resetMeter() {
    std::lock_guard<std::mutex> lock(mutex_);
    meter_ = {};
}

}  // namespace rt
