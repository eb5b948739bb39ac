/*
 * Answers mission questions from its arguments, keeping no state and drawing no random numbers:
 * the caller passes the draw in. setsLeft joins slotCount and targets, so a board kind has to be
 * listed in both switches to count; the other functions stand alone.
 */
#include "state/MissionRules.h"

#include "state/StatusManager.h"

namespace {
const char* const kCountColor = "#FF7B38";
}  // namespace

int MissionRules::slotCount(int missionType) {
    switch (missionType) {
        case StatusManager::MISSION_TYPE_SUSHI:
            return StatusManager::MISSION_SUSHI_TENPURA_MAX;
        case StatusManager::MISSION_TYPE_TENDON:
            return StatusManager::MISSION_TENDON_TENPURA_MAX;
        case StatusManager::MISSION_TYPE_TEISYOKU:
            return StatusManager::MISSION_TEISYOKU_TENPURA_MAX;
        case StatusManager::MISSION_TYPE_AMI:
            return StatusManager::MISSION_AMI_TENPURA_MAX;
        default:
            return 0;
    }
}

// The pointer leads into sm itself, so a change made through it changes the mission's queue.
// Callers must check for null first.
std::vector<int>* MissionRules::targets(StatusManager& sm, int missionType) {
    switch (missionType) {
        case StatusManager::MISSION_TYPE_SUSHI:
            return &sm.missionSushiTargetTenpuraLevels;
        case StatusManager::MISSION_TYPE_TENDON:
            return &sm.missionTendonTargetTenpuraLevels;
        case StatusManager::MISSION_TYPE_TEISYOKU:
            return &sm.missionTeisyokuTargetTenpuraLevels;
        case StatusManager::MISSION_TYPE_AMI:
            return &sm.missionAmiTargetTenpuraLevels;
        default:
            return nullptr;
    }
}

int MissionRules::setsLeft(const StatusManager& sm, int missionType) {
    const int slots = slotCount(missionType);
    // targets takes a non-const manager; the cast is only there to reach the list, whose size is
    // all that is read.
    const std::vector<int>* list = targets(const_cast<StatusManager&>(sm), missionType);
    // Testing slots first prevents a division by zero. A part set is not counted: 13 sushi targets
    // over 6 slots give 2.
    return slots > 0 && list ? static_cast<int>(list->size()) / slots : 0;
}

int MissionRules::boostTypeFor(int r) {
    // The first match wins, so the limits have to stay in rising order.
    if (r <= 50) return StatusManager::BOOST_TYPE_KONA;
    if (r <= 70) return StatusManager::BOOST_TYPE_TENKASU;
    return StatusManager::BOOST_TYPE_TICKET;
}

int MissionRules::presentItemFor(int r) {
    if (r <= 15) return StatusManager::ITEM_TYPE_AGE_AGE_TICKET;
    if (r <= 35) return StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET;
    if (r <= 60) return StatusManager::ITEM_TYPE_MINI_GAME_TICKET;
    return StatusManager::ITEM_TYPE_OIL;
}

int MissionRules::kisekaeUnlockCount(int missionCompleteNum) {
    static constexpr int kAt[] = {5, 10, 20, 30, 40};
    int n = 0;
    // Reaching a step counts: 10 completed missions give 2, 39 give 4, and from 40 on it stays 5.
    for (int at : kAt)
        if (missionCompleteNum >= at) ++n;
    return n;
}

int MissionRules::kisekaeUnlockItem(int kind, int k) {
    return (kind == 3 ? 43 : 67) + k;
}

std::string MissionRules::countHtml(int n, int size) {
    // The attribute brings its own leading space, so it can be left out whole.
    const std::string sizeAttr = size > 0 ? " size=\"" + std::to_string(size) + "\"" : "";
    return "<font" + sizeAttr + " color=\"" + kCountColor + "\">" + std::to_string(n) + "</font>";
}
