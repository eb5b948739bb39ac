#include "state/StatusManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Main.h"
#include "scene/LevelHyouji.h"
#include "scene/Tenpura.h"
#include "state/Pro.h"
#include "state/SavedValue.h"
#include "state/Tables.h"
#include "state/store/BaseSharedObject.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "StatusManager";
const std::string kLoadOK = "loadOK";
const std::string kTutorialFlg = "tutorialFlg";

void keptFirstRun(const std::string& key) {
    Log::logWarning(kLogName, "saved key " + key + " is missing or unreadable; it keeps its " +
                                  "first-run value");
}

// Writes one field into the store's map as its value kind: numbers as plain values, lists as
// typed vectors. With listsOnly, the numbers are left out.
struct SaveWriter {
    SaveData& data;
    bool listsOnly = false;
    void operator()(const std::string& key, int v) {
        if (!listsOnly) data[key] = v;
    }
    void operator()(const std::string& key, double v) {
        if (!listsOnly) data[key] = v;
    }
    template <std::size_t N>
    void operator()(const std::string& key, const std::array<int, N>& v) {
        data[key] = Value::IntVec(v.begin(), v.end());
    }
    template <std::size_t N>
    void operator()(const std::string& key, const std::array<double, N>& v) {
        data[key] = Value::NumberVec(v.begin(), v.end());
    }
    void operator()(const std::string& key, const std::vector<int>& v) {
        data[key] = Value::IntVec(v.begin(), v.end());
    }
    void operator()(const std::string& key, const std::vector<std::string>& v) {
        data[key] = Value::TextVec(v.begin(), v.end());
    }
};

// Reads one field back from the store's map. A key that is missing or cannot be read leaves
// the field as it is (the caller has set first-run values); a fixed list from an older or
// damaged save is brought to its length, its missing elements keeping their first-run values.
struct LoadReader {
    const SaveData& data;
    void operator()(const std::string& key, int& field) {
        if (auto n = SavedValue::int32(data.get(key)))
            field = *n;
        else
            keptFirstRun(key);
    }
    void operator()(const std::string& key, double& field) {
        if (auto n = SavedValue::number(data.get(key)))
            field = *n;
        else
            keptFirstRun(key);
    }
    template <class T, std::size_t N>
    void operator()(const std::string& key, std::array<T, N>& field) {
        const auto list = SavedValue::numbers(data.get(key));
        if (!list) return keptFirstRun(key);
        if (list->size() != N)
            Log::logWarning(kLogName, "saved list " + key + " holds " +
                                          std::to_string(list->size()) + " elements; read as " +
                                          std::to_string(N));
        for (std::size_t i = 0; i < N && i < list->size(); ++i)
            if (const auto& e = (*list)[i]) field[i] = static_cast<T>(convert<T>(*e));
    }
    void operator()(const std::string& key, std::vector<int>& field) {
        const auto list = SavedValue::numbers(data.get(key));
        if (!list) return keptFirstRun(key);
        field.clear();
        for (const auto& e : *list) field.push_back(e ? Value(*e).toInt() : 0);
    }
    void operator()(const std::string& key, std::vector<std::string>& field) {
        if (auto list = SavedValue::texts(data.get(key)))
            field = std::move(*list);
        else
            keptFirstRun(key);
    }
    template <class T>
    static T convert(double n) {
        if constexpr (std::is_same_v<T, int>)
            return Value(n).toInt();
        else
            return n;
    }
};

template <class T, std::size_t N>
void capLevels(std::array<T, N>& levels) {
    for (auto& l : levels) l = std::min(l, StatusManager::TENPURA_LEVEL_MAX);
}

void capLevels(std::vector<int>& levels) {
    for (auto& l : levels) l = std::min(l, StatusManager::TENPURA_LEVEL_MAX);
}

void capLevel(int& level) {
    level = std::min(level, StatusManager::TENPURA_LEVEL_MAX);
}

// A plate or merge-place clip holds a piece while it is shown.
template <std::size_t N>
void refreshPlate(std::array<int, N>& levels, const StatusManager::Refs<Tenpura, N>& clips) {
    for (std::size_t i = 0; i < N; ++i)
        levels[i] = clips[i] && clips[i]->visible() ? clips[i]->level : 0;
}
}  // namespace

StatusManager::StatusManager(Main* root)
    : main_(root), timersCountedUntil_(std::numeric_limits<double>::quiet_NaN()) {
    if (initCompleteFlg) return;
    BaseSharedObject* store = so();
    if (!store) {
        Log::logError(kLogName, "no save store is open; a new game starts and cannot be saved");
        dataInit();
        initCompleteFlg = true;
        return;
    }
    loadOK = SavedValue::int32(store->data.get(kLoadOK)).value_or(0);
    tutorialFlg = SavedValue::int32(store->data.get(kTutorialFlg)).value_or(0);
    // A save made before the opening was finished is not a game yet: it starts anew.
    if (loadOK == 1 && (tutorialFlg & TUTORIAL_OPENING))
        dataLoad();
    else
        dataInit();
    rebuildPot();
    initCompleteFlg = true;
}

StatusManager::~StatusManager() = default;

BaseSharedObject* StatusManager::so() const {
    return main_ ? main_->so : nullptr;
}

Pro* StatusManager::pro() const {
    return main_ ? main_->pro.get() : nullptr;
}

Tables* StatusManager::tables() const {
    Pro* p = pro();
    return p ? p->tables.get() : nullptr;
}

void StatusManager::rebuildPot() {
    for (int i = 0; i < TENPURA_MAX; ++i) {
        if (tenpuraLevels[i] <= 0) continue;
        tenpuraVec[i] = rt::make<Tenpura>();
        tenpuraVec[i]->level = tenpuraLevels[i];
        tenpuraVec[i]->setX(tenpuraPointXs[i]);
        tenpuraVec[i]->setY(tenpuraPointYs[i]);
        tenpuraLevelHyoujiVec[i] = rt::make<LevelHyouji>();
    }
}

// Keys 2 to 81 in their saved order (loadOK, the first, is written and read on its own).
template <class F>
void StatusManager::eachSavedField(F&& f) {
    f("playTime", playTime);
    f("soundNgBGM", soundNgBGM);
    f("soundNgSE", soundNgSE);
    f("bgmNo", bgmNo);
    f("rank", rank);
    f("exp", exp);
    f("money", money);
    f("tenpuraStock", tenpuraStock);
    f("tenpuraLevels", tenpuraLevels);
    f("tenpuraPointXs", tenpuraPointXs);
    f("tenpuraPointYs", tenpuraPointYs);
    f("tenpuraMergePlaceLevels", tenpuraMergePlaceLevels);
    f("tenpuraMaxLevel", tenpuraMaxLevel);
    f("tenpuraBuyMaxLevel", tenpuraBuyMaxLevel);
    f("reshipiPageNo", reshipiPageNo);
    f("tenpuraLevelHyoujiFlg", tenpuraLevelHyoujiFlg);
    f("maxCombo", maxCombo);
    f("missionType", missionType);
    f("missionCompleteNum", missionCompleteNum);
    f("missionSushiTenpuraLevels", missionSushiTenpuraLevels);
    f("missionSushiTargetTenpuraLevels", missionSushiTargetTenpuraLevels);
    f("missionTendonTenpuraLevels", missionTendonTenpuraLevels);
    f("missionTendonTargetTenpuraLevels", missionTendonTargetTenpuraLevels);
    f("missionTeisyokuTenpuraLevels", missionTeisyokuTenpuraLevels);
    f("missionTeisyokuTargetTenpuraLevels", missionTeisyokuTargetTenpuraLevels);
    f("missionAmiTenpuraLevels", missionAmiTenpuraLevels);
    f("missionAmiTargetTenpuraLevels", missionAmiTargetTenpuraLevels);
    f("missionZadizozirTargetTenpuraLevels", missionZadizozirTargetTenpuraLevels);
    f("missionZadizozirTargetCount", missionZadizozirTargetCount);
    f("missionComboTargetCount", missionComboTargetCount);
    f("missionSetCompleteNum", missionSetCompleteNum);
    f("itemVec", itemVec);
    f("boostKonaTime", boostKonaTime);
    f("boostTenkasuFlg", boostTenkasuFlg);
    f("boostTicketTime", boostTicketTime);
    f("vadAdeTicketTime", vadAdeTicketTime);
    f("oilTime", oilTime);
    f("gomiNum", gomiNum);
    f("missionZadizozirCancelAddFlg", missionZadizozirCancelAddFlg);
    f("kisekaeItems1", kisekaeItems1);
    f("kisekaeItems2", kisekaeItems2);
    f("kisekaeItems3", kisekaeItems3);
    f("kisekaeItems1NoticeFlg", kisekaeItems1NoticeFlg);
    f("kisekaeItems2NoticeFlg", kisekaeItems2NoticeFlg);
    f("kisekaeItems3NoticeFlg", kisekaeItems3NoticeFlg);
    f("jissekiTassei", jissekiTassei);
    f("jissekiHint", jissekiHint);
    f("jissekiNoticeFlg", jissekiNoticeFlg);
    f("gachaFlg", gachaFlg);
    f("konaInterval", konaInterval);
    f("gachaInterval", gachaInterval);
    f("zadizozirTenpuraLevel", zadizozirTenpuraLevel);
    f("miniGameHiScore", miniGameHiScore);
    f("miniGameRuikeiScore", miniGameRuikeiScore);
    f("miniGameNextHousyuu", miniGameNextHousyuu);
    f("miniGameAsobikataFlg", miniGameAsobikataFlg);
    f("vadAdeTicketHiScore", vadAdeTicketHiScore);
    f("tutorialFlg", tutorialFlg);
    f("tutorialOpeningEvent", tutorialOpeningEvent);
    f("tutorialMiniGameTicketEvent", tutorialMiniGameTicketEvent);
    f("tutorialReshipiEvent", tutorialReshipiEvent);
    f("tutorialMissionEvent", tutorialMissionEvent);
    f("tutorialEp1Event", tutorialEp1Event);
    f("tutorialEp2Event", tutorialEp2Event);
    f("tutorialEp3Event", tutorialEp3Event);
    f("tutorialEp4Event", tutorialEp4Event);
    f("tutorialEp5Event", tutorialEp5Event);
    f("tutorialEndingEvent", tutorialEndingEvent);
    f("tutorialReshipiCompleteEvent", tutorialReshipiCompleteEvent);
    f("skipNum", skipNum);
    f("logSkip", logSkip);
    f("logEvent", logEvent);
    f("logNum", logNum);
    f("logRewardHouchiBonusNum", logRewardHouchiBonusNum);
    f("logRewardKisekaeNum", logRewardKisekaeNum);
    f("logRewardGachaNum", logRewardGachaNum);
    f("logRewardKonaKaifukuNum", logRewardKonaKaifukuNum);
    f("logRewardJissekiHintNum", logRewardJissekiHintNum);
    f("logRewardMiniGameTicketNum", logRewardMiniGameTicketNum);
    f("logInterNum", logInterNum);
}

// The first-run values of every saved field but the play log.
void StatusManager::resetSavedFields() {
    loadOK = 0;
    playTime = 0;
    soundNgBGM = 0;
    soundNgSE = 0;
    bgmNo = 0;
    rank = 1;
    exp = 0;
    money = 0;
    tenpuraLevels.fill(0);
    tenpuraPointXs.fill(0);
    tenpuraPointYs.fill(0);
    tenpuraMergePlaceLevels.fill(0);
    tenpuraMaxLevel = 1;
    tenpuraBuyMaxLevel = 1;
    reshipiPageNo = 1;
    tenpuraLevelHyoujiFlg = 0;
    maxCombo = 0;
    missionType = MISSION_TYPE_NONE;
    missionCompleteNum = 0;
    missionSushiTenpuraLevels.fill(0);
    missionTendonTenpuraLevels.fill(0);
    missionTeisyokuTenpuraLevels.fill(0);
    missionAmiTenpuraLevels.fill(0);
    // The queues keep their lengths; nothing reads them until a mission draws them anew.
    for (auto* queue : {&missionSushiTargetTenpuraLevels, &missionTendonTargetTenpuraLevels,
                        &missionTeisyokuTargetTenpuraLevels, &missionAmiTargetTenpuraLevels,
                        &missionZadizozirTargetTenpuraLevels})
        std::fill(queue->begin(), queue->end(), 0);
    missionZadizozirTargetCount = 0;
    missionComboTargetCount = 0;
    missionSetCompleteNum = 0;
    itemVec.fill(0);
    boostKonaTime = 0;
    boostTenkasuFlg = 0;
    boostTicketTime = 0;
    vadAdeTicketTime = 0;
    oilTime = 0;
    gomiNum = 0;
    missionZadizozirCancelAddFlg = 0;
    // The stock is full, taken once the rank and the flour boost are set.
    tenpuraStock = getTenpuraStockMax();
    kisekaeItems1.fill(0);
    kisekaeItems2.fill(0);
    kisekaeItems3.fill(0);
    for (int* layer : {kisekaeItems1.data(), kisekaeItems2.data(), kisekaeItems3.data()}) {
        layer[1] = 2;  // worn
        layer[2] = 1;  // owned
    }
    kisekaeItems1NoticeFlg.fill(0);
    kisekaeItems2NoticeFlg.fill(0);
    kisekaeItems3NoticeFlg.fill(0);
    jissekiTassei.fill(0);
    jissekiHint.fill(0);
    jissekiNoticeFlg.fill(0);
    gachaFlg = 0;
    konaInterval = 0;
    gachaInterval = 0;
    zadizozirTenpuraLevel = 0;
    miniGameHiScore = 0;
    miniGameRuikeiScore = 0;
    miniGameNextHousyuu = 1;
    miniGameAsobikataFlg = 0;
    vadAdeTicketHiScore = 0;
    tutorialFlg = 0;
    for (int* step : {&tutorialOpeningEvent, &tutorialMiniGameTicketEvent, &tutorialReshipiEvent,
                      &tutorialMissionEvent, &tutorialEp1Event, &tutorialEp2Event,
                      &tutorialEp3Event, &tutorialEp4Event, &tutorialEp5Event, &tutorialEndingEvent,
                      &tutorialReshipiCompleteEvent})
        *step = 0;
    skipNum = 0;
    for (int* n : {&logRewardHouchiBonusNum, &logRewardKisekaeNum, &logRewardGachaNum,
                   &logRewardKonaKaifukuNum, &logRewardJissekiHintNum, &logRewardMiniGameTicketNum,
                   &logInterNum})
        *n = 0;
}

void StatusManager::dataInit() {
    resetSavedFields();
    spec = 0;
    houchiMoney = 0;
    tenpuraBuyFlg = false;
    tenpuraVec.fill(nullptr);
    tenpuraLevelHyoujiVec.fill(nullptr);
    tenpuraMergePlaceVec.fill(nullptr);
    tenpuraMergePlaceLevelHyoujiVec.fill(nullptr);
    std::fill(autoMergeTenpuraNoVec.begin(), autoMergeTenpuraNoVec.end(), 0);
    std::fill(comboCountVec.begin(), comboCountVec.end(), 0);
    missionSushiTenpuraVec.fill(nullptr);
    missionTendonTenpuraVec.fill(nullptr);
    missionTeisyokuTenpuraVec.fill(nullptr);
    missionAmiTenpuraVec.fill(nullptr);
    // The placeholder entry; an earlier log of this run stays in front of it.
    logSkip.push_back(0);
    logEvent.push_back("");
    logNum.push_back(0);
    missionUpdate();
    dataSave();
}

void StatusManager::dataLoad() {
    BaseSharedObject* store = so();
    if (!store) return;
    resetSavedFields();
    logSkip = {0};
    logEvent = {""};
    logNum = {0};
    loadOK = SavedValue::int32(store->data.get(kLoadOK)).value_or(0);
    eachSavedField(LoadReader{store->data});
    // The three log columns go together: a short one is padded with placeholders.
    const std::size_t logLength = std::max({logSkip.size(), logEvent.size(), logNum.size()});
    if (logSkip.size() != logLength || logEvent.size() != logLength || logNum.size() != logLength) {
        Log::logWarning(kLogName, "saved play log columns differ in length; padded");
        logSkip.resize(logLength, 0);
        logEvent.resize(logLength, "");
        logNum.resize(logLength, 0);
    }
    money = std::min(money, MONEY_MAX);
    dataLimitCheck();
    shareLists();
}

void StatusManager::shareLists() {
    BaseSharedObject* store = so();
    if (!store) return;
    std::weak_ptr<bool> alive = alive_;
    store->sharedLists = [this, alive](SaveData& data) {
        if (alive.lock()) eachSavedField(SaveWriter{data, true});
    };
}

void StatusManager::dataLimitCheck() {
    capLevels(tenpuraLevels);
    capLevels(tenpuraMergePlaceLevels);
    capLevel(tenpuraMaxLevel);
    capLevel(tenpuraBuyMaxLevel);
    capLevels(missionSushiTenpuraLevels);
    capLevels(missionSushiTargetTenpuraLevels);
    capLevels(missionTendonTenpuraLevels);
    capLevels(missionTendonTargetTenpuraLevels);
    capLevels(missionTeisyokuTenpuraLevels);
    capLevels(missionTeisyokuTargetTenpuraLevels);
    capLevels(missionAmiTenpuraLevels);
    capLevels(missionAmiTargetTenpuraLevels);
    capLevels(missionZadizozirTargetTenpuraLevels);
    capLevel(zadizozirTenpuraLevel);
}

// The saved levels and positions follow the live pieces and the shown plates.
void StatusManager::refreshSnapshots() {
    for (int i = 0; i < TENPURA_MAX; ++i) {
        const Tenpura* t = tenpuraVec[i].get();
        tenpuraLevels[i] = t ? t->level : 0;
        tenpuraPointXs[i] = t ? t->x() : 0;
        tenpuraPointYs[i] = t ? t->y() : 0;
    }
    refreshPlate(tenpuraMergePlaceLevels, tenpuraMergePlaceVec);
    refreshPlate(missionSushiTenpuraLevels, missionSushiTenpuraVec);
    refreshPlate(missionTendonTenpuraLevels, missionTendonTenpuraVec);
    refreshPlate(missionTeisyokuTenpuraLevels, missionTeisyokuTenpuraVec);
    refreshPlate(missionAmiTenpuraLevels, missionAmiTenpuraVec);
}

void StatusManager::dataSave() {
    BaseSharedObject* store = so();
    if (!store) return;
    refreshSnapshots();
    store->data[kLoadOK] = 1;
    eachSavedField(SaveWriter{store->data});
    shareLists();
}

void StatusManager::skip() {
    ++skipNum;
    addLog("スキップ", skipNum);
    // Ten hours away, as if the app had been suspended that long.
    constexpr int kSkipSeconds = 36000;
    offerHouchiMoney(kSkipSeconds);
    if (Pro* p = pro()) p->setTitleSceneToMainScene(0);
    applyTimeAway(kSkipSeconds, true);
    if (Pro* p = pro()) p->setChudanOK_other(1);
}
