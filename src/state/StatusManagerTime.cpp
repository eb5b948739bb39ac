// The one-second tick, the timers, the suspend clocks and the idle bonus.

#include <algorithm>
#include <cmath>

#include "runtime/loop/Clock.h"
#include "state/IFSoundSwitch.h"
#include "state/IFStatePieces.h"
#include "state/IFStateRoot.h"
#include "state/Pro.h"
#include "state/SavedValue.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/BaseSharedObject.h"
#include "util/NumberText.h"
#include "util/WallTime.h"

namespace {
constexpr int kSecondsMax = 604800;     // the 7-day cap in seconds
constexpr int kHourSeconds = 3600;      // end of the full-income band
constexpr int kTenHourSeconds = 36000;  // end of the falling band
constexpr int kRecordAway48h = 63;      // the record of a long absence
constexpr int kAway48hSeconds = 172800;
constexpr int kPlayTimeRecords[] = {64, 65, 66};

// A timer counted down by s seconds, never below 0.
void countDown(int& timer, int s) {
    if (timer > 0) timer = std::max(0, timer - s);
}

// Milliseconds away since the stored moment: 0 for a clock set back, at most 7 days.
double awayMs(double since) {
    return std::min(WallTime::elapsedSince(since), StatusManager::CHUDAN_TIME_MAX);
}

int wholeSeconds(double ms) {
    return std::min(static_cast<int>(ms / 1000), kSecondsMax);
}
}  // namespace

void StatusManager::timeUpdate(bool timeUpdateFlg1, bool timeUpdateFlg2) {
    playTime = std::min(playTime + 1, PLAY_TIME_MAX);
    if (timeUpdateFlg1) {
        countDown(boostKonaTime, 1);
        countDown(boostTicketTime, 1);
    }
    if (timeUpdateFlg2) countDown(vadAdeTicketTime, 1);
    countDown(oilTime, 1);
    if (konaInterval > 0) addKonaInterval(-1);
    countDown(gachaInterval, 1);
    specUpdate();
    addMoney(spec);
    for (int no : kPlayTimeRecords) addJissekiTassei(no, 1);
    // This second is counted: the time away applied later starts after it.
    if (!std::isnan(timersCountedUntil_)) timersCountedUntil_ += 1000;
}

void StatusManager::specUpdate() {
    double sum = 0;
    Tables* t = tables();
    const IFStatePieces* p = pieces();
    for (const auto& piece : tenpuraVec) {
        const int level = piece && p ? p->saved(piece.get()).level : 0;
        if (level <= 0 || !t) continue;
        const double income = NumberText::parse(t->getTenpuraData(level, 2)).value_or(0);
        // A broken cell earns nothing rather than poisoning the income.
        if (std::isfinite(income) && income > 0) sum += income;
    }
    spec = oilTime > 0 ? sum * 10 : sum;
}

void StatusManager::bgmUpdate() {
    IFSoundSwitch* sound = root_ ? root_->soundSwitch() : nullptr;
    if (!sound) return;
    if (soundNgBGM > 0)
        sound->volOffBGM();
    else
        sound->volOnBGM();
    if (soundNgSE > 0)
        sound->volOffSE();
    else
        sound->volOnSE();
    static const std::string kTracks[BGM_NUM] = {"bgm_main1", "bgm_main2", "bgm_main3"};
    if (bgmNo >= 0 && bgmNo < BGM_NUM) sound->playBGM(kTracks[bgmNo]);
}

int StatusManager::getTenpuraStockMax(bool boostKamiFlg) const {
    const int base = TENPURA_STOCK_MAX_BASE + rank - 1;
    if (boostKamiFlg && boostKonaTime > 0) return static_cast<int>(base * 1.5);
    return base;
}

void StatusManager::addKonaInterval(int addTime) {
    konaInterval += addTime;
    if (konaInterval > 0) return;
    konaInterval = 0;
    tenpuraStock = getTenpuraStockMax();
}

double StatusManager::storedClock(const std::string& key) const {
    BaseSharedObject* store = so();
    if (!store) return std::nan("");
    return SavedValue::number(store->data.get(key)).value_or(std::nan(""));
}

// A stored clock restarts at the current time only when allowed or when none is stored. A
// device clock set back in between gives one absence of 0; the next one counts again.
void StatusManager::storeClock(const std::string& key, bool allowed) {
    BaseSharedObject* store = so();
    const double stored = storedClock(key);
    if (!store || !(allowed || std::isnan(stored))) return;
    store->data[key] = rt::Clock::wallMs();
    store->flush();
}

void StatusManager::chudan_money() {
    Pro* p = pro();
    storeClock(CHUDAN_TIME_MONEY_KEY, p && p->getChudanOK_money() == 1);
}

void StatusManager::chudan_other() {
    Pro* p = pro();
    storeClock(CHUDAN_TIME_OTHER_KEY, p && p->getChudanOK_other() == 1);
}

double StatusManager::houchiMoneyFor(double r, int s) {
    if (!(r > 0) || s <= 0) return 0;
    const double fall = 9.0 * kHourSeconds;
    const double g = (r * CHUDAN_GRAPH_K - r) / fall;
    if (s < kHourSeconds) return r * s;
    if (s < kTenHourSeconds) {
        const double x = s - kHourSeconds;
        return r * kHourSeconds + (x * g + r + r) * x / 2;
    }
    return r * kHourSeconds + (fall * g + r + r) * fall / 2 +
           r * (s - kTenHourSeconds) * CHUDAN_GRAPH_K;
}

// Works out the idle money for s seconds at the income without the oil, and offers it.
void StatusManager::offerHouchiMoney(int seconds) {
    houchiMoney = 0;
    specUpdate();
    const double r = oilTime > 0 ? spec / 10 : spec;
    houchiMoney = houchiMoneyFor(r, seconds);
    if (houchiMoney > 0 && (tutorialFlg & TUTORIAL_OPENING)) {
        if (Pro* p = pro()) p->setChudanOK_money(0);
        houchiPopOpenFlg = true;
    }
}

void StatusManager::houchiBonusMoney() {
    const double stored = storedClock(CHUDAN_TIME_MONEY_KEY);
    if (!std::isnan(stored)) {
        const double e = awayMs(stored);
        if (e < CHUDAN_TIME_MIN) {
            if (Pro* p = pro()) p->setChudanOK_money(1);
        } else {
            offerHouchiMoney(wholeSeconds(e));
        }
    }
    if (Pro* p = pro()) p->setTitleSceneToMainScene(0);
}

void StatusManager::applyTimeAway(int seconds, bool boosts) {
    if (boosts) {
        countDown(boostKonaTime, seconds);
        countDown(boostTicketTime, seconds);
    }
    countDown(vadAdeTicketTime, seconds);
    countDown(oilTime, seconds);
    if (konaInterval > 0) addKonaInterval(-seconds);
    // The slot cool-down may end below 0, which every reader takes as ready.
    if (gachaInterval > 0) gachaInterval -= seconds;
    specUpdate();
}

void StatusManager::houchiBonusOther(bool houchiBonusOtherFlg1) {
    const double stored = storedClock(CHUDAN_TIME_OTHER_KEY);
    if (!std::isnan(stored)) {
        // Only the part of the absence that no earlier build or tick of this run has counted.
        const double now = rt::Clock::wallMs();
        const double from =
            std::isnan(timersCountedUntil_) ? stored : std::max(stored, timersCountedUntil_);
        const double e = awayMs(from);
        const int s = wholeSeconds(e);
        // Never later than now: after a clock set back, the time from now on counts again.
        timersCountedUntil_ = e >= CHUDAN_TIME_MAX ? now : std::min(from + s * 1000.0, now);
        applyTimeAway(s, houchiBonusOtherFlg1);
        if (s >= kAway48hSeconds || jissekiTassei[kRecordAway48h] >= jissekiTarget(kRecordAway48h))
            addJissekiTassei(kRecordAway48h, 1);
    }
    if (Pro* p = pro()) p->setChudanOK_other(1);
}
