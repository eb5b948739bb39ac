// Missions, money, items, mini-game scores, achievements and the play log.

#include <algorithm>
#include <cmath>

#include "state/IFJissekiNotice.h"
#include "state/IFStateRoot.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "util/Log.h"
#include "util/NumberText.h"
#include "util/Random.h"

namespace {
// Applies the game's rules to the public state fields: it draws mission targets, holds money and
// counts to their caps, and decides when an achievement is reached. missionUpdate reads the
// missionType already set and fills that type's targets from levels just under the record.
// Achievement progress is measured against a target read from the tables; reaching it sets the
// notice flag, may advance the rarity records through a nested call, and ends by asking the scene
// for a notice.
const std::string kLogName = "StatusManager";

// The records that count every other record of their rarity, in the order they are checked.
struct RarityRecord {
    int no;
    int rare;  // index into JISSEKI_RARE_VEC
};
constexpr RarityRecord kRarityRecords[] = {{67, 1}, {68, 2}, {69, 3}};
}  // namespace

// A level a little below the record: 1 to 5 below, 3 below the likeliest.
int StatusManager::drawMissionLevel() const {
    const int r = Random::range(1, 100);
    // The bounds are cumulative, so offsets 1 to 5 cover 5, 15, 40, 30 and 10 of the values 1 to
    // 100.
    const int offset = r <= 5 ? 1 : r <= 20 ? 2 : r <= 60 ? 3 : r <= 90 ? 4 : 5;
    // With a record of 10, r = 45 gives offset 3 and level 7. With a record of 3, offset 5 would
    // give -2, which the floor lifts to 1.
    return std::max(1, tenpuraMaxLevel - offset);
}

// Replaces the whole queue; draws are independent, so the same level may appear several times.
void StatusManager::drawTargets(std::vector<int>& queue, int count) const {
    queue.clear();
    for (int i = 0; i < count; ++i) queue.push_back(drawMissionLevel());
}

// Set missionType before calling. Only that type's targets are redrawn, the other types keep their
// old values, and MISSION_TYPE_NONE draws nothing.
void StatusManager::missionUpdate() {
    missionClearFlg = 0;
    switch (missionType) {
        case MISSION_TYPE_SUSHI:
            drawTargets(missionSushiTargetTenpuraLevels, MISSION_SUSHI_TARGET_TENPURA_MAX);
            break;
        case MISSION_TYPE_TENDON:
            drawTargets(missionTendonTargetTenpuraLevels, MISSION_TENDON_TARGET_TENPURA_MAX);
            break;
        case MISSION_TYPE_TEISYOKU:
            drawTargets(missionTeisyokuTargetTenpuraLevels, MISSION_TEISYOKU_TARGET_TENPURA_MAX);
            break;
        case MISSION_TYPE_AMI:
            drawTargets(missionAmiTargetTenpuraLevels, MISSION_AMI_TARGET_TENPURA_MAX);
            break;
        case MISSION_TYPE_ZADIZOZIR: {
            auto& targets = missionZadizozirTargetTenpuraLevels;
            targets.clear();
            // Below record 3 every draw is level 1, so two different targets cannot exist.
            const bool distinct = tenpuraMaxLevel > 2;
            // A bounded number of draws: a run of equal levels then takes the nearest other
            // level that could have been drawn, so the draw always ends.
            constexpr int kRedraws = 64;
            const int lowest = std::max(1, tenpuraMaxLevel - 5);
            while (static_cast<int>(targets.size()) < MISSION_ZADIZOZIR_TENPURA_MAX) {
                int level = drawMissionLevel();
                // Captures level by reference, so each call tests the latest draw.
                auto taken = [&] {
                    return distinct &&
                           std::find(targets.begin(), targets.end(), level) != targets.end();
                };
                for (int tries = 0; taken() && tries < kRedraws; ++tries)
                    level = drawMissionLevel();
                // The list holds at most one level here, so one step away cannot collide again.
                // With a record of 10 the lowest level is 5: a repeated 5 becomes 6, a repeated 7
                // becomes 6.
                if (taken()) level = level > lowest ? level - 1 : level + 1;
                targets.push_back(level);
            }
            missionZadizozirTargetCount = MISSION_ZADIZOZIR_TARGET_COUNT_MAX;
            break;
        }
        case MISSION_TYPE_COMBO:
            missionComboTargetCount =
                Random::range(MISSION_COMBO_TARGET_COUNT_MIN, MISSION_COMBO_TARGET_COUNT_MAX);
            break;
        default:
            break;
    }
}

void StatusManager::addMoney(double amount) {
    // The sum must stay the first argument: std::min returns it when a comparison with NaN is
    // false, so the NaN reaches the check below instead of turning into MONEY_MAX.
    const double next = std::min(money + amount, MONEY_MAX);
    if (std::isnan(next)) {
        Log::logWarning(kLogName, "addMoney() ignores an amount that is not a number");
        return;
    }
    if (next < 0)
        Log::logWarning(kLogName, "addMoney() pays more than there is; the money stays at 0");
    money = std::max(next, 0.0);
}

bool StatusManager::pay(double price) {
    // Written as a negated >= so that a NaN price is refused along with negative ones. A price
    // equal to the money passes and leaves 0.
    if (!(price >= 0) || money < price) {
        Log::logWarning(kLogName, "pay() refuses a price the money does not cover");
        return false;
    }
    addMoney(-price);
    return true;
}

void StatusManager::addItem(int itemType, int count) {
    if (itemType < 1 || itemType > ITEM_MAX) {
        Log::logError(kLogName, "addItem() has no item kind " + std::to_string(itemType));
        return;
    }
    // Anything above the cap is lost: 97 held plus 5 gives 99.
    itemVec[itemType] = std::min(itemVec[itemType] + count, ITEM_NUM_MAX);
}

void StatusManager::addMiniGameScore(int points) {
    miniGameScore = std::min(miniGameScore + points, MINI_GAME_SCORE_MAX);
}

void StatusManager::addMiniGameRuikeiScore(int points) {
    miniGameRuikeiScore = std::min(miniGameRuikeiScore + points, MINI_GAME_RUIKEI_SCORE_MAX);
}

// Returns 0 when the tables are absent or the cell is not a finite number; isJissekiTassei takes 0
// as not reached.
int StatusManager::jissekiTarget(int no) const {
    Tables* t = tables();
    if (!t) return 0;
    const double n = NumberText::parse(t->getJissekiData(no, 5)).value_or(0);
    return std::isfinite(n) ? Value(n).toInt() : 0;
}

// The span is a view of the member array, so writes through it change the state. Check its size
// before indexing, as an unknown kind gives an empty one.
std::span<int> StatusManager::kisekaeItems(int kind) {
    switch (kind) {
        case 1:
            return kisekaeItems1;
        case 2:
            return kisekaeItems2;
        case 3:
            return kisekaeItems3;
        default:
            return {};
    }
}

std::span<int> StatusManager::kisekaeItemsNoticeFlg(int kind) {
    switch (kind) {
        case 1:
            return kisekaeItems1NoticeFlg;
        case 2:
            return kisekaeItems2NoticeFlg;
        case 3:
            return kisekaeItems3NoticeFlg;
        default:
            return {};
    }
}

bool StatusManager::isJissekiTassei(int no) const {
    if (no < 1 || no > JISSEKI_MAX) return false;
    const int target = jissekiTarget(no);
    return target > 0 && jissekiTassei[static_cast<std::size_t>(no)] >= target;
}

void StatusManager::addJissekiTassei(int no, int amount) {
    if (no < 1 || no > JISSEKI_MAX) {
        Log::logError(kLogName, "addJissekiTassei() has no record " + std::to_string(no));
        return;
    }
    const int target = jissekiTarget(no);
    bool moved = false;
    // Progress stops for good at the first value that meets the target.
    if (jissekiTassei[no] < target) {
        // The sum is not trimmed to the target: 9 plus 5 against a target of 10 is kept as 14.
        jissekiTassei[no] += amount;
        moved = true;
    }
    // Goes on only for a reached record that either moved in this call or has no notice flag yet,
    // so repeat calls on a finished record do nothing.
    if (jissekiTassei[no] < target || !(moved || jissekiNoticeFlg[no] <= 0)) return;
    // Must be set before the loop: the scan below counts this record as done, and a rarity record
    // that meets itself in its nested call stops at the check above.
    jissekiNoticeFlg[no] = 1;
    Tables* t = tables();
    for (const RarityRecord& rr : kRarityRecords) {
        const std::string& rare = JISSEKI_RARE_VEC[rr.rare];
        bool open = false;
        // A rarity stays open while another record with that rarity word has no notice flag. The
        // rarity record skips itself, since it could otherwise never complete.
        for (int i = 1; i <= JISSEKI_MAX && !open; ++i)
            open = i != rr.no && jissekiNoticeFlg[i] <= 0 && t && t->getJissekiData(i, 2) == rare;
        // A rarity record reached here shows its strip before the one that completed it.
        if (!open) addJissekiTassei(rr.no, 1);
    }
    jissekiNotice(no);
}

// Without a scene to take it no strip is started, and the notice flag set by addJissekiTassei
// stays set.
void StatusManager::jissekiNotice(int no) {
    if (IFJissekiNotice* scene = root_ ? root_->jissekiNotice() : nullptr)
        scene->jissekiNoticeStart(no);
}

void StatusManager::addLog(const std::string& event, int num) {
    // The three lists share one index and must grow together, so the size of one stands for all.
    // Once 1001 entries are held, new events are dropped and the oldest stay.
    if (static_cast<int>(logSkip.size()) >= LOG_MAX + 1) return;
    logSkip.push_back(skipNum);
    logEvent.push_back(event);
    logNum.push_back(num);
}
