/*
 * Plays one sound pass by pass on a single channel and sets its volume from a fade table or an
 * envelope, both holding one entry per 100 ms. _play loads the sound, picks the starting volume
 * and listens for the end of the pass, which starts the next pass or ends playback. sound_loop
 * then walks the tables as the position advances. Stops, pauses and finished fade-outs all go
 * through _stop, which unloads the sound but leaves the envelope for the next load.
 */
#include "ui/MySound.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"

MySound::MySound(std::string soundClass, double startTime, int loops, double vol,
                 std::string soundName)
    : SoundClass(std::move(soundClass)),
      _soundName(std::move(soundName)),
      _defVol(vol),
      _currentVol(vol),
      startTime(startTime),
      loops(std::max(1, loops)) {}

MySound::~MySound() {
    // The mixer would play a dropped channel to its end.
    if (_soundChannel) _soundChannel->stop();
}

void MySound::soundNew() {
    if (sound) return;
    sound = std::make_unique<rt::Sound>(SoundClass);
    // A 5250 ms sound starting at 50 gives 52 steps and 53 entries, with -1 marking a step no
    // volume covers. While namiFlg is set the table is kept, so an envelope outlives the unloading
    // in _stop.
    _soundLen = static_cast<int>((sound->length() - startTime) / 100);
    if (namiFlg == 0) volumeArr.assign(static_cast<size_t>(std::max(0, _soundLen) + 1), -1.0);
}

void MySound::soundDelete() {
    if (!sound) return;
    _stop();
    _soundLen = 0;
    volumeArr.clear();
}

void MySound::forgetChannel() {
    if (!_soundChannel) return;
    _soundChannel->removeEventListener(rt::Event::SOUND_COMPLETE, completeId_);
    completeId_ = 0;
    _soundChannel.reset();
}

void MySound::_stop() {
    playFlg = 0;
    chudanFlg = 0;
    loop_cnt = 0;
    fadeFlg = FADE_NONE;
    if (_soundChannel) {
        chudan_position = static_cast<int>(_soundChannel->position());
        _soundChannel->stop();
        forgetChannel();
    }
    sound.reset();
    if (fadeCompletionCallback) {
        // Moved out and cleared before the call, so a callback that plays or stops this sound
        // again can't run twice. The sound is already unloaded by then.
        auto callback = std::move(fadeCompletionCallback);
        fadeCompletionCallback = nullptr;
        callback();
    }
}

void MySound::_play(double msec) {
    soundNew();
    if (_soundChannel) {
        _soundChannel->stop();
        forgetChannel();
    }
    double vol = 0;
    if (volumeOffFlg == 0) {
        if (rePlayFlg == 0) currentPos = 0;
        // The envelope comes before a requested fade-in, and that before a fade kept from an
        // earlier pass or a pause, which goes on at fadeCnt.
        if (namiFlg > 0) {
            vol = envelopeAt(currentPos) * masterVol;
        } else if (msec > 0) {
            fadeFlg = FADE_IN;
            fadeCnt = 0;
            fadeVol = _currentVol;
            fadeLen = static_cast<int>(msec / 100);
            buildFadeArray();
            vol = 0;
        } else if (fadeFlg != FADE_NONE) {
            vol = fadeArray[std::clamp(fadeCnt, 0, fadeLen)];
        } else {
            vol = _currentVol;
        }
    }
    _soundTran = vol;
    double from = rePlayFlg > 0 ? chudan_position : startTime;
    _soundChannel = sound->play(from, soundTran());
    rt::SoundChannel* channel = _soundChannel.get();
    completeId_ = _soundChannel->addEventListener(
        rt::Event::SOUND_COMPLETE, [this, channel](rt::Event&) { onPlaybackComplete(channel); },
        false, life_.token());
    playFlg = 1;
    rePlayFlg = 0;
    _lastPlayTime = rt::Clock::wallMs();
}

void MySound::onPlaybackComplete(rt::SoundChannel* channel) {
    ++loop_cnt;
    if (loop_cnt >= loops) {
        // A channel let go by _reset_vol still reports here and must not drop a newer one.
        if (_soundChannel.get() == channel) forgetChannel();
        playFlg = 0;
        return;
    }
    _play();
}

// With fadeVol 0.8 and fadeLen 4, a fade-out holds 0.8, 0.6, 0.4, 0.2, 0 and a fade-in the
// reverse.
void MySound::buildFadeArray() {
    fadeArray.assign(static_cast<size_t>(std::max(0, fadeLen) + 1), 0.0);
    for (int i = 0; i <= fadeLen; ++i) {
        double step = fadeLen > 0 ? fadeVol / fadeLen * i : 0;
        fadeArray[i] =
            fadeFlg == FADE_OUT ? std::max(0.0, fadeVol - step) : std::min(fadeVol, step);
    }
}

void MySound::_stop_fade(double msec, std::function<void()> callback) {
    if (!_soundChannel) {
        _stop();
        return;
    }
    fadeCompletionCallback = std::move(callback);
    fadeFlg = FADE_OUT;
    fadeCnt = 0;
    // Starting from the channel's present volume avoids a jump when a fade-in is cut short.
    fadeVol = _soundChannel->volume();
    fadeLen = static_cast<int>(msec / 100);
    buildFadeArray();
}

void MySound::fadeStep() {
    ++fadeCnt;
    applyVolume(fadeArray[std::clamp(fadeCnt, 0, fadeLen)]);
    if (fadeCnt < fadeLen) return;
    if (fadeFlg == FADE_OUT) {
        _stop();
    } else {
        // A fade-in under 100 ms has a single table entry, 0, so the full volume has to be set
        // here.
        applyVolume(fadeVol);
        fadeFlg = FADE_NONE;
    }
}

void MySound::_chudan() {
    if (playFlg != 1) return;
    int keptFade = fadeFlg;
    _stop();
    // Both flags are set after _stop because it clears them. fadeCnt and the fade table survive
    // it, so _rePlay can carry the fade on.
    chudanFlg = 1;
    fadeFlg = keptFade;
}

void MySound::_rePlay() {
    if (chudanFlg != 1) return;
    chudanFlg = 0;
    if (chudan_position >= 0) rePlayFlg = 1;
    _play();
}

double MySound::envelopeAt(int step) const {
    if (volumeArr.empty()) return -1;
    return volumeArr[std::clamp(step, 0, static_cast<int>(volumeArr.size()) - 1)];
}

void MySound::setPoint(int step, double vol) {
    if (step >= static_cast<int>(volumeArr.size())) volumeArr.resize(step + 1, -1.0);
    volumeArr[step] = std::max(0.0, vol);
    // posArr stays sorted and free of duplicates: setting a step twice replaces its volume, and
    // createSoundWaveArr never divides by zero.
    auto at = std::lower_bound(posArr.begin(), posArr.end(), step);
    if (at == posArr.end() || *at != step) posArr.insert(at, step);
    createSoundWaveArr();
}

void MySound::createSoundWaveArr() {
    for (size_t i = 1; i < posArr.size(); ++i) {
        int a = posArr[i - 1], b = posArr[i];
        double va = volumeArr[a], vb = volumeArr[b];
        for (int k = 0; k <= b - a; ++k)
            volumeArr[a + k] = std::max(0.0, va + (vb - va) / (b - a) * k);
    }
    loopFlg = (posArr.size() > 2 || (!volumeArr.empty() && volumeArr.front() != volumeArr.back()))
                  ? 1
                  : 0;
}

void MySound::_start_vol(double vol) {
    // Loading comes first: soundNew lays out the blank table only while namiFlg is 0.
    soundNew();
    namiFlg = 1;
    setPoint(0, vol);
}

void MySound::_end_vol(double vol) {
    soundNew();
    namiFlg = 1;
    setPoint(_soundLen, vol);
}

void MySound::_insert_vol(double millisecond, double vol) {
    soundNew();
    namiFlg = 1;
    // 2350 ms becomes step 23. Anything under 200 ms becomes step 1, which leaves step 0 to
    // _start_vol.
    int step = static_cast<int>(std::max(100.0, millisecond) / 100);
    if (step > _soundLen) {
        _end_vol(vol);
        return;
    }
    setPoint(step, vol);
}

void MySound::_reset_vol() {
    posArr.clear();
    volumeArr.clear();
    namiFlg = 0;
    loopFlg = 0;
    playFlg = 0;
    chudanFlg = 0;
    // The channel plays on unreferenced; its completion still counts the pass.
    _soundChannel.reset();
    sound.reset();
}

void MySound::applyVolume(double v) {
    _soundTran = v;
    if (_soundChannel) _soundChannel->setVolume(soundTran());
}

void MySound::mute(bool flag) {
    _isMuted = flag;
    if (_soundChannel) _soundChannel->setVolume(soundTran());
}

void MySound::changeDefaultVol(double vol) {
    _defVol = vol;
    changeMasterVol(masterVol);
}

void MySound::changeMasterVol(double vol) {
    masterVol = vol;
    _currentVol = std::trunc(_defVol * vol * VOL_SIGNIFICANT_DIGIT) / VOL_SIGNIFICANT_DIGIT;
    bool audible = !_isMuted && volumeOffFlg == 0;
    if (fadeFlg != FADE_NONE) {
        fadeVol = _currentVol;
        buildFadeArray();
        if (audible && _soundChannel) applyVolume(fadeArray[std::clamp(fadeCnt, 0, fadeLen)]);
    } else if (namiFlg > 0) {
        // No re-levelling here, since sound_loop multiplies the envelope by masterVol at its next
        // step.
        return;
    } else if (playFlg > 0 && audible) {
        applyVolume(_currentVol);
    }
}

void MySound::sound_loop() {
    if (!_soundChannel) return;
    // A position of 230 ms is step 3. Leaving while the step is unchanged makes a fade advance
    // once per step, not once per frame.
    int p = static_cast<int>(std::ceil(_soundChannel->position() / 100));
    if (p == currentPos) return;
    if (volumeOffFlg > 0) {
        if (_soundChannel->volume() != 0) applyVolume(0);
        return;
    }
    currentPos = p;
    if (fadeFlg != FADE_NONE) {
        fadeStep();
        return;
    }
    double v = envelopeAt(currentPos) * masterVol;
    if (_soundChannel->volume() == v) return;
    applyVolume(v);
}
