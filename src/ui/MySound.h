#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"

// One registered sound: its passes, pause and resume, volume envelope, fades, mute and
// volume switch. Loaded when first needed and unloaded by every stop and pause.
class MySound {
  public:
    static constexpr int FADE_NONE = 0;
    static constexpr int FADE_OUT = 1;
    static constexpr int FADE_IN = 2;
    // A current volume keeps three decimals.
    static constexpr int VOL_SIGNIFICANT_DIGIT = 1000;

    MySound(std::string soundClass, double startTime, int loops, double vol, std::string soundName);
    ~MySound();
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    std::string SoundClass;
    std::unique_ptr<rt::Sound> sound;
    rt::SoundChannelPtr _soundChannel;
    double _soundTran = 1;
    std::string _soundName;
    int _soundLen = 0;
    double _defVol = 1;
    double _currentVol = 1;
    double masterVol = 1;
    bool _isMuted = false;
    int playFlg = 0;
    int volumeOffFlg = 0;
    int rePlayFlg = 0;
    int namiFlg = 0;
    int currentPos = 0;
    double startTime = 0;
    double _lastPlayTime = 0;
    int chudanFlg = 0;
    int chudan_position = -1;
    int loopFlg = 0;
    int loops = 1;
    int loop_cnt = 0;
    int fadeFlg = FADE_NONE;
    double fadeVol = 0;
    int fadeLen = 0;
    int fadeCnt = 0;
    std::function<void()> fadeCompletionCallback;
    bool _isTrace = false;
    const double mutedSoundTran = 0;
    std::vector<double> volumeArr;
    std::vector<int> posArr;
    std::vector<double> fadeArray;

    // Passes.
    void _play(double msec = 0);
    void _stop();
    void _stop_fade(double msec, std::function<void()> callback);
    void _chudan();
    void _rePlay();

    // Envelope.
    void _start_vol(double vol);
    void _end_vol(double vol);
    void _insert_vol(double millisecond, double vol);
    void _reset_vol();

    // Loads the sound unless it is loaded; unloads it (stopping it first).
    void soundNew();
    void soundDelete();

    void mute(bool flag);
    void changeDefaultVol(double vol);
    void changeMasterVol(double vol);
    void changeSoundTranVol(double vol) { _soundTran = vol; }
    void volumeEnable() { volumeOffFlg = 0; }
    void volumeDisable() { volumeOffFlg = 1; }
    // The envelope entry at the playback step last handled.
    double getCurrentVolumeArr() const { return envelopeAt(currentPos); }
    // Gives the channel a volume: the stored one, or 0 while muted.
    void applyVolume(double v);

    void traceEnable() { _isTrace = true; }
    void traceDisable() { _isTrace = false; }

    // The per-frame step: re-levels the channel when its position enters a new 100 ms step.
    void sound_loop();

    const std::string& soundName() const { return _soundName; }
    int soundLen() const { return _soundLen; }
    rt::SoundChannel* soundChannel() const { return _soundChannel.get(); }
    double currentVol() const { return _currentVol; }
    double defVol() const { return _defVol; }
    bool isTraceEnabled() const { return _isTrace; }
    double lastPlayTime() const { return _lastPlayTime; }
    double soundTran() const { return _isMuted ? mutedSoundTran : _soundTran; }
    bool isPlay() const { return playFlg > 0; }
    bool isVolumeOff() const { return volumeOffFlg > 0; }
    bool isChudan() const { return chudanFlg > 0; }
    bool isName() const { return namiFlg > 0; }
    bool isLoop() const { return loopFlg > 0; }
    bool isFade() const { return fadeFlg > 0; }
    bool isMuted() const { return _isMuted; }

  private:
    // The envelope entry of a step. A step past the table (the partial last step) reads the
    // last entry; an empty table (unloaded since) reads -1, silent like an uncovered step.
    double envelopeAt(int step) const;
    void setPoint(int step, double vol);
    void createSoundWaveArr();
    void buildFadeArray();
    void fadeStep();
    void onPlaybackComplete(rt::SoundChannel* channel);
    void forgetChannel();

    rt::ListenerId completeId_ = 0;
    rt::Lifetime life_;
};
