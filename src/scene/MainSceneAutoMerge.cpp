// Auto-merge: the light over the pot gathers every piece, merges equal pairs level by level
// until no pair is left, scatters the pieces and announces the records passed.
#include <algorithm>

#include "clips/Tenpura.h"
#include "clips/TenpuraAutoMergeMC.h"
#include "scene/MainScene.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/SysUtil.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";
}  // namespace

bool MainScene::autoMerge() {
    // A second light during a run would leave the first clip unstepped; the caller keeps its
    // item instead.
    if (autoMergeEvent > 0 || tenpuraAutoMergeMC) {
        Log::logInfo(kLogName, "autoMerge() @ オートマージはすでに動いています。");
        return false;
    }
    // Only asks for a run; the next autoMergePhase() opens the clip. 0 is idle, 1 opens the clip,
    // 2 waits for the gather frame, 3 waits and then merges.
    autoMergeEvent = 1;
    autoMergeEventKeikaFrame = 0;
    return true;
}

void MainScene::autoMergePhase() {
    stepStaged(tenpuraAutoMergeMC);
    switch (autoMergeEvent) {
        case 1: {
            TenpuraAutoMergeMC* clip = openStaged(tenpuraAutoMergeMC, layerBoostEnsyutsuDummy);
            if (!clip) {
                Log::logWarning(kLogName, "autoMerge() @ オートマージの演出を作れません。");
                autoMergeEvent = 0;
                return;
            }
            if (autoMergePlace) clip->setXY(autoMergePlace->x(), autoMergePlace->y());
            autoMergeEventKeikaFrame = 0;
            autoMergeEvent = 2;
            return;
        }
        case 2:
            if (!tenpuraAutoMergeMC) {
                // The clip went away before the gather, so no piece has been moved and the run
                // ends without merging.
                autoMergeEvent = 0;
            } else if (tenpuraAutoMergeMC->currentFrame() == TenpuraAutoMergeMC::GATHER_FRAME) {
                autoMergeGather();
                // The counter restarts and the step moves on in the same call, so a clip resting
                // on the gather frame does not gather twice.
                autoMergeEventKeikaFrame = 0;
                autoMergeEvent = 3;
            }
            return;
        case 3:
            if (!tenpuraAutoMergeMC) {
                // The pieces have already been sent to the light, so they are merged and scattered
                // even without the clip; ending here would leave them gathered.
                autoMergeRun();
                autoMergeEvent = 0;
            } else if (tenpuraAutoMergeMC->currentFrame() >= TenpuraAutoMergeMC::WAIT_FRAME &&
                       ++autoMergeEventKeikaFrame >= main_->fps) {
                // The counter is raised only once the clip has reached WAIT_FRAME. With an fps of
                // 30, the thirtieth such call starts the merge.
                tenpuraAutoMergeMC->gotoAndPlay(TenpuraAutoMergeMC::MERGE_FROM);
                autoMergeRun();
                autoMergeEvent = 0;
            }
            return;
        default:
            return;
    }
}

void MainScene::autoMergeGather() {
    const rt::Point at =
        autoMergePlace ? globalToLocal(MyUtil::getGlobalPoint(autoMergePlace))
                       : rt::Point{TENPURA_PLACE_CIRCLE_CENTER_X, TENPURA_PLACE_CIRCLE_CENTER_Y};
    for (auto& p : sm_->tenpuraVec)
        if (p) p->autoMergeGather(at);
}

// Returns a flat list in which entries 0 and 1 are the first pair, 2 and 3 the next, and -1 fills
// the rest. Levels 1, 2, 1, 1 in slots 0 to 3 give {0, 2, -1, ...}: slot 3 finds both possible
// partners taken.
std::vector<int> MainScene::setAutoMergeTenpuraNo() const {
    std::vector<int> pairs(StatusManager::TENPURA_MAX, -1);
    if (!sm_) return pairs;
    auto listed = [&pairs](int n) {
        return std::find(pairs.begin(), pairs.end(), n) != pairs.end();
    };
    std::size_t next = 0;
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        const Tenpura* a = sm_->tenpuraVec[i].get();
        // Pieces at the top level are never listed, which lets the loop in autoMergeRun() come to
        // an end.
        if (!a || a->level >= StatusManager::TENPURA_LEVEL_MAX || listed(i)) continue;
        for (int j = 0; j < StatusManager::TENPURA_MAX; ++j) {
            const Tenpura* b = sm_->tenpuraVec[j].get();
            if (!b || j == i || b->level != a->level || listed(j)) continue;
            pairs[next] = i;
            pairs[next + 1] = j;
            next += 2;
            break;
        }
    }
    return pairs;
}

void MainScene::autoMergeRun() {
    // Pass after pass, each from a pair list made before it: a piece made in a pass pairs in
    // the next, so equal pieces climb one level a pass.
    for (bool merged = true; merged;) {
        merged = false;
        // pairs refers to this member, so the list must stay unchanged until the pass is over.
        sm_->autoMergeTenpuraNoVec = setAutoMergeTenpuraNo();
        const std::vector<int>& pairs = sm_->autoMergeTenpuraNoVec;
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            if (pairs[k] < 0) continue;
            const Tenpura* first = sm_->tenpuraVec[pairs[k]].get();
            if (!first) continue;
            const int level = std::min(first->level + 1, StatusManager::TENPURA_LEVEL_MAX);
            // Level and position are copied out first, because first must not be read once
            // deleteTenpura() has been called on its slot.
            const rt::Point at{first->x(), first->y()};
            deleteTenpura(pairs[k]);
            deleteTenpura(pairs[k + 1]);
            addTenpura(level, &at);
            merged = true;
        }
    }
    // Scattering waits until the last pass, so merged pieces appear where their pair's first piece
    // stood.
    for (auto& p : sm_->tenpuraVec)
        if (p) p->setPoint(getTenpuraPutPoint(), 2);
    int top = sm_->tenpuraMaxLevel;
    for (auto& p : sm_->tenpuraVec)
        if (p) top = std::max(top, p->level);
    // Walks through every level passed, not just those left in the pot: a record of 4 and a best
    // piece of 7 announce 5, 6 and 7. A level made and used up during the run is therefore still
    // announced.
    for (int level = sm_->tenpuraMaxLevel + 1; level <= top; ++level) {
        newTenpuraEnsyutsuOpenFlg.push_back(level);
        sm_->addLog("NEW天ぷら", level);
        SysUtil::sendEventUnique("tenpuraNew_" + MyUtil::formatZero(level, 3));
    }
    // Stored after the loop, which starts from the old record. top began at that record, so it
    // cannot fall.
    sm_->tenpuraMaxLevel = top;
    nabeCapacityFukidashiUpdate();
}
