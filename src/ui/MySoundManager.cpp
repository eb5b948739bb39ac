/*
 * Keeps effects and music in two registries keyed by name and passes each request on to the
 * MySound it finds, ignoring unknown names. Music has one current track, held in currentBGM;
 * effects may overlap, and a small cache limits how many stay loaded by stopping the one played
 * longest ago. A frame listener on tick_ drives the envelopes and fades and writes changed master
 * volumes to the shared object after a delay. Game and system pauses are flagged separately, and
 * playback resumes only when both are lifted.
 */
#include "ui/MySoundManager.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Event.h"
#include "state/store/BaseSharedObject.h"
#include "ui/GameServices.h"

namespace {
MySound* find(const std::map<std::string, std::unique_ptr<MySound>>& registry,
              const std::string& name) {
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

// The first registration of a name wins; a repeat or an empty name is ignored. Volumes are capped
// at 2.5. A new sound starts with a master volume of 1 and takes on the saved one at the next
// changeBgmVol or changeSeVol.
void add(std::map<std::string, std::unique_ptr<MySound>>& registry, const std::string& name,
         const std::string& soundClass, double startTime, int loops, double volume, bool trace) {
    if (name.empty() || registry.count(name)) return;
    volume = std::min(volume, MySoundManager::VOLME_250);
    auto s = std::make_unique<MySound>(soundClass, startTime, loops, volume, name);
    s->_isTrace = trace;
    registry.emplace(name, std::move(s));
}
}  // namespace

MySoundManager::MySoundManager() : main(GameServices::running()), tick_(rt::make<rt::Sprite>()) {
    tick_->addEventListener(
        rt::Event::ENTER_FRAME, [this](rt::Event&) { sound_loop(); }, false, tick_->token());
    BaseSharedObject* so = main ? main->so : nullptr;
    if (so) {
        if (so->data.get("masterVolIni").toInt() == 0) {
            so->data["masterVolIni"] = 1;
            so->data["bgmVol"] = 1;
            so->data["seVol"] = 1;
            so->flush();
        }
        _bgmVol = so->data.get("bgmVol").toNumber();
        _seVol = so->data.get("seVol").toNumber();
    }
    // One second's worth of frames, used as the delay before a flush. Without the game services
    // both master volumes stay at 1 and nothing is saved.
    soDelayMax = main ? main->fps : 0;
}

MySoundManager::~MySoundManager() = default;

bool MySoundManager::suspended() const {
    return main && main->chudanFlg == 1;
}

MySound* MySoundManager::se(const std::string& name) const {
    return find(mySoundSEArr, name);
}

MySound* MySoundManager::bgm(const std::string& name) const {
    return find(mySoundBGMArr, name);
}

void MySoundManager::addSE(const std::string& seName, const std::string& soundClass,
                           double startTime, int loops, double volume, bool) {
    add(mySoundSEArr, seName, soundClass, startTime, loops, volume, _isTrace);
}

void MySoundManager::addBGM(const std::string& bgmName, const std::string& soundClass,
                            double startTime, int loops, double volume, bool) {
    add(mySoundBGMArr, bgmName, soundClass, startTime, loops, volume, _isTrace);
}

void MySoundManager::dropFromCache(const std::string& seName) {
    std::erase_if(cacheSEArray, [&](const auto& e) { return e.first == seName; });
}

void MySoundManager::playSE(const std::string& seName) {
    if (suspended()) return;
    MySound* s = se(seName);
    if (!s) return;
    // Playing first refreshes lastPlayTime, so an effect that is already cached counts as recent
    // and needs no eviction.
    s->_play();
    for (const auto& e : cacheSEArray)
        if (e.first == seName) return;
    // With a limit of 5, a sixth effect stops and unloads the one with the earliest play time,
    // whatever its place in the list. The newcomer isn't in the list yet, so it can't be chosen.
    // The empty check keeps a limit of 0 from reading a missing entry.
    if (static_cast<int>(cacheSEArray.size()) >= _cacheSEMax && !cacheSEArray.empty()) {
        auto oldest = cacheSEArray.begin();
        for (auto it = cacheSEArray.begin(); it != cacheSEArray.end(); ++it)
            if (it->second->lastPlayTime() < oldest->second->lastPlayTime()) oldest = it;
        oldest->second->_stop();
        cacheSEArray.erase(oldest);
    }
    cacheSEArray.emplace_back(seName, s);
}

void MySoundManager::playBGM(const std::string& bgmName) {
    playFadeBGM(bgmName, 0);
}

void MySoundManager::playFadeBGM(const std::string& bgmName, double msec) {
    if (suspended() || bgmName == currentBGM) return;
    MySound* s = bgm(bgmName);
    if (!s) return;
    // The old track is cut off at once, even when the new one fades in. If it was fading out,
    // _stop runs the callback from stopFadeBGM, which clears currentBGM, so the new name must be
    // stored after this.
    if (MySound* current = bgm(currentBGM)) current->_stop();
    s->_play(msec);
    currentBGM = bgmName;
}

void MySoundManager::stopBGM() {
    if (suspended() || currentBGM.empty()) return;
    if (MySound* s = bgm(currentBGM)) s->_stop();
    currentBGM.clear();
}

void MySoundManager::stopFadeBGM(double msec) {
    if (suspended()) return;
    MySound* s = bgm(currentBGM);
    if (!s) return;
    // The track stays current while it fades. The name is cleared only when the fade's last step,
    // or an earlier stop or pause, reaches _stop.
    s->_stop_fade(msec, [this] { currentBGM.clear(); });
}

void MySoundManager::stopSE(const std::string& seName) {
    if (suspended()) return;
    MySound* s = se(seName);
    if (!s) return;
    s->_stop();
    dropFromCache(seName);
}

void MySoundManager::stopSEAll() {
    if (suspended()) return;
    for (auto& [name, s] : mySoundSEArr) s->_stop();
    cacheSEArray.clear();
}

void MySoundManager::chudanBGM(bool fromSystem) {
    (fromSystem ? _isChudanBGMFromSystem : _isChudanBGM) = true;
    for (auto& [name, s] : mySoundBGMArr) {
        // A track that is already paused has to be skipped: it no longer counts as playing, so it
        // would reach _stop, which clears its pause and keeps it from resuming.
        if (s->isChudan()) continue;
        if (s->isPlay())
            s->_chudan();
        else
            s->_stop();
    }
}

void MySoundManager::rePlayBGM(bool fromSystem) {
    (fromSystem ? _isChudanBGMFromSystem : _isChudanBGM) = false;
    // If the game and then the system pause the music, lifting the system pause alone leaves it
    // silent until the game lifts its own.
    if (_isChudanBGM || _isChudanBGMFromSystem) return;
    if (MySound* s = bgm(currentBGM)) s->_rePlay();
}

void MySoundManager::chudanSEAll(bool fromSystem) {
    (fromSystem ? _isChudanSEFromSystem : _isChudanSE) = true;
    for (auto& [name, s] : mySoundSEArr) {
        if (s->isChudan()) continue;
        if (s->isPlay())
            s->_chudan();
        else
            s->_stop();
        // A pause unloads the effect, so it gives up its cache place. rePlaySEAll doesn't put it
        // back; the next playSE does.
        dropFromCache(name);
    }
}

void MySoundManager::rePlaySEAll(bool fromSystem) {
    (fromSystem ? _isChudanSEFromSystem : _isChudanSE) = false;
    if (_isChudanSE || _isChudanSEFromSystem || suspended()) return;
    // _rePlay returns at once unless the sound is paused, so only effects cut off by the pause
    // start again.
    for (auto& [name, s] : mySoundSEArr) s->_rePlay();
}

namespace {
// The flag makes later passes start silent and holds stepped sounds at 0. A sound in progress is
// silenced here directly, because the frame step skips those without an envelope or fade.
void volumeOff(std::map<std::string, std::unique_ptr<MySound>>& registry) {
    for (auto& [name, s] : registry) {
        s->volumeDisable();
        if (s->isPlay() && s->soundChannel()) s->applyVolume(0);
    }
}

void volumeOn(std::map<std::string, std::unique_ptr<MySound>>& registry) {
    for (auto& [name, s] : registry) {
        s->volumeEnable();
        if (s->isPlay() && s->soundChannel())
            s->applyVolume(s->isName() ? s->getCurrentVolumeArr() : s->currentVol());
    }
}
}  // namespace

void MySoundManager::volOffBGM() {
    if (!suspended()) volumeOff(mySoundBGMArr);
}

void MySoundManager::volOnBGM() {
    if (!suspended()) volumeOn(mySoundBGMArr);
}

void MySoundManager::volOffSE() {
    if (!suspended()) volumeOff(mySoundSEArr);
}

void MySoundManager::volOnSE() {
    if (!suspended()) volumeOn(mySoundSEArr);
}

// Muting leaves each sound's stored volume alone, unlike the volume switch, which overwrites it
// with 0. It also works while the app is suspended.
void MySoundManager::mute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = true;
    for (auto& [name, s] : mySoundBGMArr) s->mute(true);
    for (auto& [name, s] : mySoundSEArr) s->mute(true);
}

void MySoundManager::unMute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = false;
    for (auto& [name, s] : mySoundBGMArr) s->mute(false);
    for (auto& [name, s] : mySoundSEArr) s->mute(false);
}

void MySoundManager::setLoopFedeBGM(const std::string& bgmName, double msec) {
    if (suspended()) return;
    MySound* s = bgm(bgmName);
    if (!s) return;
    double vol = s->currentVol();
    // The first call loads the sound, which soundLen() below depends on. For a 60 s track and 1000
    // ms the points are step 0 at 0, steps 10 and 590 at full volume and step 600 at 0, so each
    // pass fades in and out.
    s->_start_vol(0);
    s->_insert_vol(msec, vol);
    s->_insert_vol(s->soundLen() * 100 - msec, vol);
    s->_end_vol(0);
}

// The envelope setters load the sound if needed and work while the app is suspended.
void MySoundManager::startVolBGM(const std::string& bgmName, double volume) {
    if (MySound* s = bgm(bgmName)) s->_start_vol(volume);
}

void MySoundManager::endVolBGM(const std::string& bgmName, double volume) {
    if (MySound* s = bgm(bgmName)) s->_end_vol(volume);
}

void MySoundManager::insertVolBGM(const std::string& bgmName, double millisecond, double volume) {
    if (MySound* s = bgm(bgmName)) s->_insert_vol(millisecond, volume);
}

void MySoundManager::startVolSE(const std::string& seName, double volume) {
    if (MySound* s = se(seName)) s->_start_vol(volume);
}

void MySoundManager::endVolSE(const std::string& seName, double volume) {
    if (MySound* s = se(seName)) s->_end_vol(volume);
}

void MySoundManager::insertVolSE(const std::string& seName, double millisecond, double volume) {
    if (MySound* s = se(seName)) s->_insert_vol(millisecond, volume);
}

void MySoundManager::changeMasterVol() {
    changeBgmVol();
    changeSeVol();
}

void MySoundManager::changeBgmVol() {
    for (auto& [name, s] : mySoundBGMArr) s->changeMasterVol(_bgmVol);
}

void MySoundManager::changeSeVol() {
    for (auto& [name, s] : mySoundSEArr) s->changeMasterVol(_seVol);
}

void MySoundManager::changeDefaultBgmVol(const std::string& name, double vol) {
    if (MySound* s = bgm(name)) s->changeDefaultVol(vol);
}

void MySoundManager::changeDefaultSeVol(const std::string& name, double vol) {
    if (MySound* s = se(name)) s->changeDefaultVol(vol);
}

// An unknown name gives 0, the same as a registered sound whose volume is 0.
double MySoundManager::getBgmDefaultVolPer(const std::string& name) const {
    MySound* s = bgm(name);
    return s ? s->defVol() : 0;
}

double MySoundManager::getSeDefaultVolPer(const std::string& name) const {
    MySound* s = se(name);
    return s ? s->defVol() : 0;
}

double MySoundManager::getBgmCurrentVolPer(const std::string& name) const {
    MySound* s = bgm(name);
    return s ? s->currentVol() : 0;
}

double MySoundManager::getSeCurrentVolPer(const std::string& name) const {
    MySound* s = se(name);
    return s ? s->currentVol() : 0;
}

void MySoundManager::resetBGM(const std::string& name) {
    if (MySound* s = bgm(name)) s->_reset_vol();
}

void MySoundManager::resetSE(const std::string& name) {
    if (MySound* s = se(name)) s->_reset_vol();
}

void MySoundManager::clearBGM(const std::string& bgmName) {
    MySound* s = bgm(bgmName);
    if (!s) return;
    // Stopping through stopBGM clears currentBGM too. Otherwise playFadeBGM would take the track
    // for the current one and ignore a request to play it again.
    if (bgmName == currentBGM) stopBGM();
    s->soundDelete();
}

void MySoundManager::clearSE(const std::string& seName) {
    MySound* s = se(seName);
    if (!s) return;
    s->soundDelete();
    dropFromCache(seName);
}

void MySoundManager::clearBGMAll() {
    for (auto& [name, s] : mySoundBGMArr) s->soundDelete();
}

void MySoundManager::clearSEAll() {
    for (auto& [name, s] : mySoundSEArr) s->soundDelete();
    cacheSEArray.clear();
}

// A paused sound counts as not playing here. _stop clears its pause, so a later resume won't bring
// it back.
void MySoundManager::no_play_del_all() {
    if (suspended()) return;
    for (auto& [name, s] : mySoundBGMArr)
        if (!s->isPlay()) s->_stop();
    for (auto& [name, s] : mySoundSEArr) {
        if (s->isPlay()) continue;
        s->_stop();
        dropFromCache(name);
    }
}

void MySoundManager::traceEnable() {
    // The flag is kept here as well as in the sounds, so that sounds registered later start with
    // it.
    _isTrace = true;
    for (auto& [name, s] : mySoundBGMArr) s->traceEnable();
    for (auto& [name, s] : mySoundSEArr) s->traceEnable();
}

void MySoundManager::traceDisable() {
    _isTrace = false;
    for (auto& [name, s] : mySoundBGMArr) s->traceDisable();
    for (auto& [name, s] : mySoundSEArr) s->traceDisable();
}

// 0.737 is stored as 0.73 and 1.4 as 1. The value goes into the shared object at once, but each
// call restarts the flush countdown, so a run of quick changes leads to one write after the last
// of them. Callers keep the returned value, not the one they passed in.
double MySoundManager::saveMasterVol(const std::string& key, double v) {
    v = std::clamp(std::trunc(v * 100) / 100, 0.0, 1.0);
    if (main && main->so) main->so->data[key] = v;
    soDelayFlg = 1;
    soDelayCnt = 0;
    return v;
}

void MySoundManager::setBgmVol(double v) {
    _bgmVol = saveMasterVol("bgmVol", v);
    changeBgmVol();
}

void MySoundManager::setSeVol(double v) {
    _seVol = saveMasterVol("seVol", v);
    changeSeVol();
}

// Reading can change state: with music at 0.5 and effects at 1, both become 0.75, are applied to
// the sounds and are queued for saving.
double MySoundManager::masterVol() {
    if (_bgmVol != _seVol) {
        double mean = (_bgmVol + _seVol) / 2;
        setBgmVol(mean);
        setSeVol(mean);
    }
    return _bgmVol;
}

void MySoundManager::setMasterVol(double v) {
    setBgmVol(v);
    setSeVol(v);
    changeMasterVol();
}

void MySoundManager::sound_loop() {
    // Runs before the suspension check, so a pending volume is still written while the app is
    // suspended.
    if (soDelayFlg == 1 && ++soDelayCnt >= soDelayMax) {
        if (main && main->so) main->so->flush();
        soDelayFlg = 0;
        soDelayCnt = 0;
    }
    if (suspended()) return;
    // Other playing sounds keep the volume they were given, so they need no step. Effects are
    // checked for envelopes alone, because playSE starts them without a fade. A fade-out that ends
    // in this loop may clear currentBGM but leaves the registry unchanged.
    for (auto& [name, s] : mySoundBGMArr)
        if (s->isPlay() && ((s->isLoop() && s->isName()) || s->isFade())) s->sound_loop();
    for (auto& [name, s] : mySoundSEArr)
        if (s->isPlay() && s->isLoop() && s->isName()) s->sound_loop();
}
