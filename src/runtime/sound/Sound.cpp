/*
 * Looks a sound up by id in a process-wide cache, decodes its WAV file on the first request and
 * leaves playback to the mixer.
 */
#include "runtime/sound/Sound.h"

#include <map>

#include "runtime/loop/RtLog.h"
#include "runtime/platform/Paths.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {
// Missing ids are kept as null so the warning is written once per id.
std::map<std::string, std::shared_ptr<const SoundData>>& cache() {
    static std::map<std::string, std::shared_ptr<const SoundData>> c;
    return c;
}
}  // namespace

Sound::Sound(std::string id) : id_(std::move(id)) {
    auto& c = cache();
    auto it = c.find(id_);
    if (it == c.end()) {
        std::string error;
        auto data = SoundData::loadWav(Paths::assetDir() + "/sounds/" + id_ + ".wav", &error);
        if (!data) rtWarn("Sound", error);
        it = c.emplace(id_, std::move(data)).first;
    }
    data_ = it->second;
}

// Null data is passed on as well: the mixer then makes a channel of length 0, which still
// completes.
std::shared_ptr<SoundChannel> Sound::play(double startMs, double volume) {
    return SoundMixer::get().start(data_, startMs, volume);
}

// Sounds already constructed keep their samples through data_.
void Sound::clearCache() {
    cache().clear();
}

}  // namespace rt
