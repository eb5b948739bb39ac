#include "runtime/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {
void pull(void* user, Uint8* stream, int len) {
    int rate = *static_cast<int*>(user);
    int frames = len / int(2 * sizeof(float));
    SoundMixer::get().mix(reinterpret_cast<float*>(stream), frames, rate);
}
}  // namespace

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open(std::string* error) {
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull;
    want.userdata = &rate_;
    // SDL converts to what the hardware takes; only the rate may differ, and the mixer
    // resamples to it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace rt
