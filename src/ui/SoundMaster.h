#pragma once

#include <memory>
#include <string>

#include "state/IFSoundSwitch.h"
#include "ui/MySoundManager.h"

class GameServices;

// The game's front to sound: registers every effect and music track and forwards the game's
// calls to the one sound manager unchanged. Effect ids begin with "se_", music ids with "bgm_".
class SoundMaster : public IFSoundSwitch {
  public:
    // The root argument is not used: the root is the single instance.
    explicit SoundMaster(GameServices* root = nullptr, bool enableLog = false);

    GameServices* main = nullptr;
    // Public: the scene switch and the static interstitial call it directly.
    std::unique_ptr<MySoundManager> sm;

    // Switches every sound off when "soundNg" holds 1, on otherwise.
    void muteSet();
    // Every sound takes its kind's master volume.
    void initMasterVolume();

    void playSE(const std::string& name) { sm->playSE(name); }
    void playBGM(const std::string& name) override { sm->playBGM(name); }
    void stopBGM() { sm->stopBGM(); }
    void stopSEAll() { sm->stopSEAll(); }
    void chudanBGM(bool fromSystem = false) { sm->chudanBGM(fromSystem); }
    void rePlayBGM(bool fromSystem = false) { sm->rePlayBGM(fromSystem); }
    void chudanSEAll(bool fromSystem = false) { sm->chudanSEAll(fromSystem); }
    void rePlaySEAll(bool fromSystem = false) { sm->rePlaySEAll(fromSystem); }
    void volOffBGM() override { sm->volOffBGM(); }
    void volOnBGM() override { sm->volOnBGM(); }
    void volOffSE() override { sm->volOffSE(); }
    void volOnSE() override { sm->volOnSE(); }
    // Releases every sound that is not sounding.
    void no_play_del_all() { sm->no_play_del_all(); }

    void playFadeBGM(const std::string& name, double msec = 1000) { sm->playFadeBGM(name, msec); }
    void stopFadeBGM(double msec = 1000) { sm->stopFadeBGM(msec); }
    void stopSE(const std::string& name) { sm->stopSE(name); }
    void resetSE(const std::string& name) { sm->resetSE(name); }
    void resetBGM(const std::string& name) { sm->resetBGM(name); }
    void clearBGM(const std::string& name) { sm->clearBGM(name); }
    void clearSE(const std::string& name) { sm->clearSE(name); }
    void clearBGMAll() { sm->clearBGMAll(); }
    void clearSEAll() { sm->clearSEAll(); }
    void changeDefaultBgmVol(const std::string& name, double vol) {
        sm->changeDefaultBgmVol(name, vol);
    }
    void changeDefaultSeVol(const std::string& name, double vol) {
        sm->changeDefaultSeVol(name, vol);
    }
    double getBgmDefaultVolPer(const std::string& name) const {
        return sm->getBgmDefaultVolPer(name);
    }
    double getSeDefaultVolPer(const std::string& name) const {
        return sm->getSeDefaultVolPer(name);
    }
    double getBgmCurrentVolPer(const std::string& name) const {
        return sm->getBgmCurrentVolPer(name);
    }
    double getSeCurrentVolPer(const std::string& name) const {
        return sm->getSeCurrentVolPer(name);
    }
    double bgmVol() const { return sm->bgmVol(); }
    void setBgmVol(double v) { sm->setBgmVol(v); }
    double seVol() const { return sm->seVol(); }
    void setSeVol(double v) { sm->setSeVol(v); }
    double masterVol() { return sm->masterVol(); }
    void setMasterVol(double v) { sm->setMasterVol(v); }
};
