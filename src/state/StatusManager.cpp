#include "state/StatusManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "state/IFStatePieces.h"
#include "state/IFStateRoot.h"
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

// The first-run values that are no plain number, beside their keys in the table of saved fields.
namespace FirstRun {
// The stock's capacity, which depends on the rank and the flour boost.
struct FullStock {};
// The play log runs on through a new game.
struct KeptLog {};
// A list whose first elements are these, the rest 0.
struct StartsWith {
    std::array<int, 3> head;
};
}  // namespace FirstRun

// Each dress-up layer starts with its item 1 worn (2) and its item 2 owned (1).
const FirstRun::StartsWith kFirstDressUp{{0, 2, 1}};

// Sets every saved field to its first-run value. A value that depends on other fields is set
// in a second pass, once they all have theirs.
struct FirstRunSetter {
    StatusManager& sm;
    bool dependentPass = false;

    template <class T>
    void operator()(const std::string&, T& field, int value) {
        if (!dependentPass) fill(field, value);
    }
    template <std::size_t N>
    void operator()(const std::string&, std::array<int, N>& field, const FirstRun::StartsWith& s) {
        if (dependentPass) return;
        field.fill(0);
        std::copy_n(s.head.begin(), std::min(N, s.head.size()), field.begin());
    }
    void operator()(const std::string&, int& field, FirstRun::FullStock) {
        if (dependentPass) field = sm.getTenpuraStockMax();
    }
    template <class T>
    void operator()(const std::string&, T&, FirstRun::KeptLog) {}

    static void fill(int& field, int value) { field = value; }
    static void fill(double& field, int value) { field = value; }
    template <class T, std::size_t N>
    static void fill(std::array<T, N>& field, int value) {
        field.fill(value);
    }
    // A mission's target queue keeps its length; nothing reads it until a mission draws it anew.
    static void fill(std::vector<int>& field, int value) {
        std::fill(field.begin(), field.end(), value);
    }
};

// The writer and the reader take a field by its key alone.
template <class V>
struct KeyAndField {
    V visit;
    template <class T, class D>
    void operator()(const std::string& key, T& field, const D& /*firstRun*/) {
        visit(key, field);
    }
};
template <class V>
KeyAndField(V) -> KeyAndField<V>;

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

IFStatePieces::Saved savedOf(const IFStatePieces* pieces, const Tenpura* piece) {
    return pieces ? pieces->saved(piece) : IFStatePieces::Saved{};
}

// A plate or merge-place clip holds a piece while it is shown.
template <std::size_t N>
void refreshPlate(const IFStatePieces* pieces, std::array<int, N>& levels,
                  const StatusManager::Refs<Tenpura, N>& clips) {
    for (std::size_t i = 0; i < N; ++i) {
        const IFStatePieces::Saved s = savedOf(pieces, clips[i].get());
        levels[i] = s.visible ? s.level : 0;
    }
}
}  // namespace

StatusManager::StatusManager(IFStateRoot* root)
    : root_(root), timersCountedUntil_(std::numeric_limits<double>::quiet_NaN()) {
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
    return root_ ? root_->saveStore() : nullptr;
}

Pro* StatusManager::pro() const {
    return root_ ? root_->gameContext() : nullptr;
}

const IFStatePieces* StatusManager::pieces() const {
    return root_ ? root_->statePieces() : nullptr;
}

Tables* StatusManager::tables() const {
    Pro* p = pro();
    return p ? p->tables.get() : nullptr;
}

void StatusManager::rebuildPot() {
    const IFStatePieces* p = pieces();
    if (!p) return;
    for (int i = 0; i < TENPURA_MAX; ++i) {
        if (tenpuraLevels[i] <= 0) continue;
        tenpuraVec[i] = p->makeTenpura({tenpuraLevels[i], tenpuraPointXs[i], tenpuraPointYs[i]});
        tenpuraLevelHyoujiVec[i] = p->makeLevelHyouji();
    }
}

// Every saved field but loadOK (written and read on its own), in its saved order, with its
// first-run value: a number for a plain field and for every element of a list (a mission's
// target queue keeps its length), or one of the FirstRun values.
template <class F>
void StatusManager::eachSavedField(F&& f) {
    f("playTime", playTime, 0);
    f("soundNgBGM", soundNgBGM, 0);
    f("soundNgSE", soundNgSE, 0);
    f("bgmNo", bgmNo, 0);
    f("rank", rank, 1);
    f("exp", exp, 0);
    f("money", money, 0);
    f("tenpuraStock", tenpuraStock, FirstRun::FullStock{});
    f("tenpuraLevels", tenpuraLevels, 0);
    f("tenpuraPointXs", tenpuraPointXs, 0);
    f("tenpuraPointYs", tenpuraPointYs, 0);
    f("tenpuraMergePlaceLevels", tenpuraMergePlaceLevels, 0);
    f("tenpuraMaxLevel", tenpuraMaxLevel, 1);
    f("tenpuraBuyMaxLevel", tenpuraBuyMaxLevel, 1);
    f("reshipiPageNo", reshipiPageNo, 1);
    f("tenpuraLevelHyoujiFlg", tenpuraLevelHyoujiFlg, 0);
    f("maxCombo", maxCombo, 0);
    f("missionType", missionType, MISSION_TYPE_NONE);
    f("missionCompleteNum", missionCompleteNum, 0);
    f("missionSushiTenpuraLevels", missionSushiTenpuraLevels, 0);
    f("missionSushiTargetTenpuraLevels", missionSushiTargetTenpuraLevels, 0);
    f("missionTendonTenpuraLevels", missionTendonTenpuraLevels, 0);
    f("missionTendonTargetTenpuraLevels", missionTendonTargetTenpuraLevels, 0);
    f("missionTeisyokuTenpuraLevels", missionTeisyokuTenpuraLevels, 0);
    f("missionTeisyokuTargetTenpuraLevels", missionTeisyokuTargetTenpuraLevels, 0);
    f("missionAmiTenpuraLevels", missionAmiTenpuraLevels, 0);
    f("missionAmiTargetTenpuraLevels", missionAmiTargetTenpuraLevels, 0);
    f("missionZadizozirTargetTenpuraLevels", missionZadizozirTargetTenpuraLevels, 0);
    f("missionZadizozirTargetCount", missionZadizozirTargetCount, 0);
    f("missionComboTargetCount", missionComboTargetCount, 0);
    f("missionSetCompleteNum", missionSetCompleteNum, 0);
    f("itemVec", itemVec, 0);
    f("boostKonaTime", boostKonaTime, 0);
    f("boostTenkasuFlg", boostTenkasuFlg, 0);
    f("boostTicketTime", boostTicketTime, 0);
    f("vadAdeTicketTime", vadAdeTicketTime, 0);
    f("oilTime", oilTime, 0);
    f("gomiNum", gomiNum, 0);
    f("missionZadizozirCancelAddFlg", missionZadizozirCancelAddFlg, 0);
    f("missionClearFlg", missionClearFlg, 0);
    f("kisekaeItems1", kisekaeItems1, kFirstDressUp);
    f("kisekaeItems2", kisekaeItems2, kFirstDressUp);
    f("kisekaeItems3", kisekaeItems3, kFirstDressUp);
    f("kisekaeItems1NoticeFlg", kisekaeItems1NoticeFlg, 0);
    f("kisekaeItems2NoticeFlg", kisekaeItems2NoticeFlg, 0);
    f("kisekaeItems3NoticeFlg", kisekaeItems3NoticeFlg, 0);
    f("jissekiTassei", jissekiTassei, 0);
    f("jissekiHint", jissekiHint, 0);
    f("jissekiNoticeFlg", jissekiNoticeFlg, 0);
    f("gachaFlg", gachaFlg, 0);
    f("konaInterval", konaInterval, 0);
    f("gachaInterval", gachaInterval, 0);
    f("zadizozirTenpuraLevel", zadizozirTenpuraLevel, 0);
    f("miniGameHiScore", miniGameHiScore, 0);
    f("miniGameRuikeiScore", miniGameRuikeiScore, 0);
    f("miniGameNextHousyuu", miniGameNextHousyuu, 1);
    f("miniGameAsobikataFlg", miniGameAsobikataFlg, 0);
    f("vadAdeTicketHiScore", vadAdeTicketHiScore, 0);
    f("tutorialFlg", tutorialFlg, 0);
    f("tutorialOpeningEvent", tutorialOpeningEvent, 0);
    f("tutorialMiniGameTicketEvent", tutorialMiniGameTicketEvent, 0);
    f("tutorialReshipiEvent", tutorialReshipiEvent, 0);
    f("tutorialMissionEvent", tutorialMissionEvent, 0);
    f("tutorialEp1Event", tutorialEp1Event, 0);
    f("tutorialEp2Event", tutorialEp2Event, 0);
    f("tutorialEp3Event", tutorialEp3Event, 0);
    f("tutorialEp4Event", tutorialEp4Event, 0);
    f("tutorialEp5Event", tutorialEp5Event, 0);
    f("tutorialEndingEvent", tutorialEndingEvent, 0);
    f("tutorialReshipiCompleteEvent", tutorialReshipiCompleteEvent, 0);
    f("skipNum", skipNum, 0);
    f("logSkip", logSkip, FirstRun::KeptLog{});
    f("logEvent", logEvent, FirstRun::KeptLog{});
    f("logNum", logNum, FirstRun::KeptLog{});
    f("logRewardHouchiBonusNum", logRewardHouchiBonusNum, 0);
    f("logRewardKisekaeNum", logRewardKisekaeNum, 0);
    f("logRewardGachaNum", logRewardGachaNum, 0);
    f("logRewardKonaKaifukuNum", logRewardKonaKaifukuNum, 0);
    f("logRewardJissekiHintNum", logRewardJissekiHintNum, 0);
    f("logRewardMiniGameTicketNum", logRewardMiniGameTicketNum, 0);
    f("logInterNum", logInterNum, 0);
}

void StatusManager::resetSavedFields() {
    loadOK = 0;
    FirstRunSetter setter{*this};
    eachSavedField(setter);
    setter.dependentPass = true;
    eachSavedField(setter);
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
    eachSavedField(KeyAndField{LoadReader{store->data}});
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
        if (alive.lock()) eachSavedField(KeyAndField{SaveWriter{data, true}});
    };
}

void StatusManager::dataLimitCheck() {
    // The rank reads its table by number: one outside it has no threshold to rise by.
    rank = std::clamp(rank, 1, RANK_MAX);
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
    const IFStatePieces* p = pieces();
    for (int i = 0; i < TENPURA_MAX; ++i) {
        const IFStatePieces::Saved s = savedOf(p, tenpuraVec[i].get());
        tenpuraLevels[i] = s.level;
        tenpuraPointXs[i] = s.x;
        tenpuraPointYs[i] = s.y;
    }
    refreshPlate(p, tenpuraMergePlaceLevels, tenpuraMergePlaceVec);
    refreshPlate(p, missionSushiTenpuraLevels, missionSushiTenpuraVec);
    refreshPlate(p, missionTendonTenpuraLevels, missionTendonTenpuraVec);
    refreshPlate(p, missionTeisyokuTenpuraLevels, missionTeisyokuTenpuraVec);
    refreshPlate(p, missionAmiTenpuraLevels, missionAmiTenpuraVec);
}

void StatusManager::dataSave() {
    BaseSharedObject* store = so();
    if (!store) return;
    refreshSnapshots();
    store->data[kLoadOK] = 1;
    eachSavedField(KeyAndField{SaveWriter{store->data}});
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
