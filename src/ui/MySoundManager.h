#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/Shape.h"
#include "ui/MySound.h"

class GameServices;

// The one object that makes sound: the effect and music registries, the effect cache, the
// current music track, the game and system pause flags, mute, the volume switches and the
// saved master volumes. While the app is suspended it plays, stops and re-levels nothing.
class MySoundManager {
  public:
    static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3,
                            VOLME_40 = 0.4, VOLME_50 = 0.5, VOLME_60 = 0.6, VOLME_70 = 0.7,
                            VOLME_80 = 0.8, VOLME_90 = 0.9, VOLME_100 = 1.0, VOLME_110 = 1.1,
                            VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4, VOLME_150 = 1.5,
                            VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9,
                            VOLME_200 = 2.0, VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3,
                            VOLME_240 = 2.4, VOLME_250 = 2.5;

    // Writes the first-run volume keys, reads the master volumes and starts the frame step.
    MySoundManager();
    ~MySoundManager();
    MySoundManager(const MySoundManager&) = delete;
    MySoundManager& operator=(const MySoundManager&) = delete;

    GameServices* main = nullptr;
    double _bgmVol = 1;
    double _seVol = 1;
    std::string currentBGM;
    int _cacheSEMax = 5;
    bool _isChudanBGM = false;
    bool _isChudanBGMFromSystem = false;
    bool _isChudanSE = false;
    bool _isChudanSEFromSystem = false;
    bool _isMuted = false;
    bool _isMutedFromSystem = false;
    int soDelayFlg = 0;
    int soDelayCnt = 0;
    int soDelayMax = 0;
    bool _isTrace = false;
    std::map<std::string, std::unique_ptr<MySound>> mySoundSEArr;
    std::map<std::string, std::unique_ptr<MySound>> mySoundBGMArr;
    // Effect id and sound, oldest entry first.
    std::vector<std::pair<std::string, MySound*>> cacheSEArray;

    void addSE(const std::string& seName, const std::string& soundClass, double startTime,
               int loops, double volume, bool sugu = false);
    void addBGM(const std::string& bgmName, const std::string& soundClass, double startTime,
                int loops, double volume, bool sugu = false);

    void playSE(const std::string& seName);
    void playBGM(const std::string& bgmName);
    void playFadeBGM(const std::string& bgmName, double msec);
    void stopBGM();
    void stopFadeBGM(double msec);
    void stopSE(const std::string& seName);
    void stopSEAll();

    void chudanBGM(bool fromSystem = false);
    void rePlayBGM(bool fromSystem = false);
    void chudanSEAll(bool fromSystem = false);
    void rePlaySEAll(bool fromSystem = false);

    void volOffBGM();
    void volOnBGM();
    void volOffSE();
    void volOnSE();

    void mute(bool fromSystem = false);
    void unMute(bool fromSystem = false);
    bool isMuted() const { return _isMuted || _isMutedFromSystem; }
    bool isMutedFromSystem() const { return _isMutedFromSystem; }

    void setLoopFedeBGM(const std::string& bgmName, double msec = 1000);
    void startVolBGM(const std::string& bgmName, double volume);
    void endVolBGM(const std::string& bgmName, double volume);
    void insertVolBGM(const std::string& bgmName, double millisecond, double volume);
    void startVolSE(const std::string& seName, double volume);
    void endVolSE(const std::string& seName, double volume);
    void insertVolSE(const std::string& seName, double millisecond, double volume);

    void changeMasterVol();
    void changeBgmVol();
    void changeSeVol();
    void changeDefaultBgmVol(const std::string& name, double vol);
    void changeDefaultSeVol(const std::string& name, double vol);
    double getBgmDefaultVolPer(const std::string& name) const;
    double getSeDefaultVolPer(const std::string& name) const;
    double getBgmCurrentVolPer(const std::string& name) const;
    double getSeCurrentVolPer(const std::string& name) const;

    void resetBGM(const std::string& name);
    void resetSE(const std::string& name);
    void clearBGM(const std::string& bgmName);
    void clearSE(const std::string& seName);
    void clearBGMAll();
    void clearSEAll();
    // Releases every sound that is not sounding.
    void no_play_del_all();

    void traceEnable();
    void traceDisable();
    bool isTraceEnabled() const { return _isTrace; }

    int cacheSEMax() const { return _cacheSEMax; }
    void setCacheSEMax(int n) { _cacheSEMax = n; }
    double bgmVol() const { return _bgmVol; }
    double seVol() const { return _seVol; }
    // Cut to two decimals, held to 0..1, saved with a delayed flush and applied.
    void setBgmVol(double v);
    void setSeVol(double v);
    // Evens the two master volumes out to their mean first when they differ.
    double masterVol();
    void setMasterVol(double v);

    // The frame step: the delayed flush, then the envelopes and fades.
    void sound_loop();

    // The registered sound, or null.
    MySound* se(const std::string& name) const;
    MySound* bgm(const std::string& name) const;

  private:
    bool suspended() const;
    void dropFromCache(const std::string& seName);
    // Stores a master volume under its key and arms the delayed flush.
    double saveMasterVol(const std::string& key, double v);

    std::shared_ptr<rt::Sprite> tick_;
};
