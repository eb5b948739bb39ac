// Catch, drag and release of a piece; merge end, chains and combos; record halo and cards;
// the experience orbs.
#include <cmath>

#include "clips/ExpMC.h"
#include "clips/LevelHyouji.h"
#include "clips/MissionComboMC.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/StagedClip.h"
#include "clips/Tenpura.h"
#include "scene/ComboFukidashi.h"
#include "scene/MainScene.h"
#include "state/BitmapDataMaster.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Tutility.h"

namespace {
// Taken from the pointer's y before the change to local coordinates, so a press at y 400 places
// the copy from 375. Catching and dragging share it; with different values the copy would jump on
// the first move.
constexpr int kCopyLift = 25;

bool validSlot(int n) {
    return n >= 0 && n < StatusManager::TENPURA_MAX;
}
}  // namespace

// Dresses the one shared drag copy as the given piece and shows it under the pointer. The copy's
// level is what mergeTargetUnderCopy compares later, so it has to be set here. The caller hides
// the original.
void MainScene::holdCopy(const Tenpura& piece) {
    GameServices::playSE("se_tenpuraTemp");
    if (!tenpuraTemp) return;
    tenpuraTemp->level = piece.level;
    rt::BitmapDataPtr fried =
        main_->bitmapDataMaster ? main_->bitmapDataMaster->getTenpuraB(piece.level) : nullptr;
    // The same picture goes in for both images.
    tenpuraTemp->changeBitmapData(fried, fried);
    if (tenpuraTemp->tenpuraA) tenpuraTemp->tenpuraA->setVisible(true);
    ClipHelpers::setScale(tenpuraTemp, 1.1);
    const rt::Point at = globalToLocal({onButtonPoint.x, onButtonPoint.y - kCopyLift});
    tenpuraTemp->setXY(at.x, at.y);
    tenpuraTemp->setVisible(true);
}

void MainScene::catchTenpura() {
    // A press whose slot has emptied (or a number that names no slot) catches nothing.
    if (!validSlot(onButtonNo)) return;
    Tenpura* piece = sm_->tenpuraVec[onButtonNo].get();
    if (!piece || !catchable(piece->getStateFlg())) return;
    holdCopy(*piece);
    // The piece is hidden but keeps its slot while held. Being invisible also takes it out of the
    // merge and chain searches.
    piece->setVisible(false);
    catchFlg = true;
    heldPiece_ = sm_->tenpuraVec[onButtonNo];
    heldFrom_ = HeldFrom::Pot;
}

// Finds the slot by the piece's identity, not by the number pressed. If the piece no longer
// exists, the lock gives null, the loop does not run and the answer is NO_SLOT.
int MainScene::heldSlot() const {
    const std::shared_ptr<Tenpura> held = heldPiece_.lock();
    for (int i = 0; held && i < StatusManager::TENPURA_MAX; ++i)
        if (sm_->tenpuraVec[i] == held) return i;
    return NO_SLOT;
}

// Merge places are numbered from 100 in onButtonNo, so 102 means place 2; a pot slot below 100
// gives null. Drag and release ask again, so onButtonNo has to keep its value for as long as the
// piece is held.
Tenpura* MainScene::heldMergePlace() const {
    const int place = onButtonNo - 100;
    if (place < 0 || place >= StatusManager::TENPURA_MERGE_PLACE_MAX) return nullptr;
    return sm_->tenpuraMergePlaceVec[place].get();
}

// Unlike a pot catch, this leaves heldPiece_ unset: the place is found again by its number.
void MainScene::catchMergePlace() {
    Tenpura* piece = heldMergePlace();
    if (!piece || !piece->visible()) return;
    if (!catchable(piece->getStateFlg())) return;
    holdCopy(*piece);
    piece->setVisible(false);
    catchFlg = true;
    heldFrom_ = HeldFrom::MergePlace;
}

// Gives the first match in slot order, not the nearest. A piece of the highest level has nothing
// to merge into, so it finds no target.
Tenpura* MainScene::mergeTargetUnderCopy(int exclude) const {
    if (!tenpuraTemp || tenpuraTemp->level >= StatusManager::TENPURA_LEVEL_MAX) return nullptr;
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        Tenpura* p = sm_->tenpuraVec[i].get();
        if (!p || i == exclude || !p->visible() || p->getStateFlg() != PieceState::Idle ||
            p->level != tenpuraTemp->level)
            continue;
        if (tenpuraCollision(tenpuraTemp, p)) return p;
    }
    return nullptr;
}

void MainScene::dragTenpura() {
    if (!catchFlg || !tenpuraTemp) return;
    const rt::Point at = globalToLocal({onButtonPoint.x, onButtonPoint.y - kCopyLift});
    tenpuraTemp->setXY(at.x, at.y);
    // In the mini game the copy only follows the pointer; no merge is announced.
    if (miniGameMC) return;
    if (Tenpura* target = mergeTargetUnderCopy(heldMergePlace() ? NO_SLOT : heldSlot())) {
        target->mergeMaeStart();
        rensaMergeMaeStart(target);
    }
}

// Follows the chain a merge would set off: with a target of level 5 it looks for a touching level
// 6, from there a level 7, and so on. The level rises at each step, so the walk ends at the latest
// at the highest level. Pieces already announced are not picked again.
void MainScene::rensaMergeMaeStart(Tenpura* p) {
    while (p && p->level < StatusManager::TENPURA_LEVEL_MAX) {
        Tenpura* next = nullptr;
        for (auto& q : sm_->tenpuraVec) {
            if (!q || !q->visible() || q->level != p->level + 1 ||
                q->getStateFlg() != PieceState::Idle || q->getMergeMaeFlg() != 0 ||
                !tenpuraRensaCollision(p, q.get()))
                continue;
            next = q.get();
            break;
        }
        if (next) next->mergeMaeStart();
        p = next;
    }
}

void MainScene::releaseTenpura() {
    if (!catchFlg) return;
    // This path returns before the resets at the end of the method, so none of them runs for a
    // mini-game or belt piece.
    if (miniGameMC || heldFrom_ == HeldFrom::Belt) {
        miniGameRelease();
        return;
    }
    Tenpura* place = heldMergePlace();
    const bool fromPlace = place != nullptr;
    // A pot piece is held by identity: the auto-merge may have emptied its slot or given it
    // to another piece meanwhile. One that has left the pot leaves only its copy to hide.
    const int slot = fromPlace ? NO_SLOT : heldSlot();
    Tenpura* held = slot == NO_SLOT ? nullptr : sm_->tenpuraVec[slot].get();
    const rt::Point copyAt = tenpuraTemp ? rt::Point{tenpuraTemp->x(), tenpuraTemp->y()}
                                         : rt::Point{onButtonPoint.x, onButtonPoint.y};
    // A merge is tried before any other drop. The held pot piece is removed and the target carries
    // on; a merge-place piece just stays hidden.
    if (Tenpura* target = (fromPlace || held) ? mergeTargetUnderCopy(slot) : nullptr) {
        if (held) deleteTenpura(slot);
        target->mergeStart();
    } else if (fromPlace) {
        // Mission slots, the radish and the tenkasu boost take pot pieces by their slot; a
        // merge-place piece dropped there, or into a pot with no free slot, goes back.
        const bool refused = zadizozirCollision(tenpuraTemp) || boostTenkasuCollision(tenpuraTemp);
        const int added = refused ? NO_SLOT : addTenpura(tenpuraTemp->level, &copyAt);
        // When the pot takes the piece, the original at the merge place stays hidden; only a
        // refused drop shows it again.
        if (added == NO_SLOT) place->setVisible(true);
    } else if (held && !missionSlotDrop(slot) && !zadizozirDrop(slot) && !boostTenkasuDrop(slot)) {
        // The drop handlers are asked in turn and the first to accept ends the search. If none
        // does, the piece reappears where the copy was let go.
        held->setXY(copyAt.x, copyAt.y);
        held->setVisible(true);
    }
    if (tenpuraTemp) tenpuraTemp->setVisible(false);
    catchFlg = false;
    heldPiece_.reset();
    heldFrom_ = HeldFrom::None;
    nabeCapacityFukidashiUpdate();
    tenpuraStockUpdate();
}

void MainScene::deleteTenpura(int slot) {
    if (!validSlot(slot)) return;
    // A shared copy, so the piece outlives its slot until the method ends. The level label is not
    // touched here: potPhase removes it when it next finds the slot empty.
    auto piece = sm_->tenpuraVec[slot];
    if (!piece) return;
    Tutility::_stopAllMovieClips(piece.get());
    piece->setVisible(false);
    piece->_delete();
    if (piece->parent()) piece->parent()->removeChild(piece.get());
    sm_->tenpuraVec[slot].reset();
}

void MainScene::potPhase() {
    // Looked up over the whole pot before any piece is stepped, so that all pieces get the same
    // answer about stirring in this pass.
    bool inMerge = false;
    for (auto& p : sm_->tenpuraVec)
        if (p && merging(p->getStateFlg())) inMerge = true;
    const bool stir = !inMerge && (sm_->tutorialFlg & StatusManager::TUTORIAL_OPENING);
    bool halo = false;
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        // Held by a copy of the pointer, because the chain's callback empties slots and the piece
        // must last through its own step.
        auto piece = sm_->tenpuraVec[i];
        if (!piece) {
            if (auto& label = sm_->tenpuraLevelHyoujiVec[i]) {
                label->setVisible(false);
                label->_delete();
                if (label->parent()) label->parent()->removeChild(label.get());
                label.reset();
            }
            continue;
        }
        // Advances the piece first; the tests below then act on its new state, and the label
        // follows last.
        piece->play_loop();
        if (piece->newTenpuraGokou && piece->newTenpuraGokou->visible()) halo = true;
        if (stir) stirTenpura(*piece);
        if (piece->getStateFlg() == PieceState::MergeSwirl && piece->getStateIndex() >= 13)
            mergeEnd(*piece);
        if (piece->visible() && piece->getStateFlg() == PieceState::ChainCheck) rensaSearch(*piece);
        updateLabel(i);
    }
    // Counts one per pass, however many halos show. At 30 frames a second the limit is 60 passes;
    // then all halos go out together and a single card is queued for the highest level reached.
    if (halo) ++newTenpuraKeikaFrame;
    if (halo && newTenpuraKeikaFrame >= 2 * main_->fps) {
        for (auto& p : sm_->tenpuraVec)
            if (p && p->newTenpuraGokou) p->newTenpuraGokou->setVisible(false);
        newTenpuraEnsyutsuOpenFlg.push_back(sm_->tenpuraMaxLevel);
        newTenpuraKeikaFrame = 0;
    }
}

void MainScene::mergeEnd(Tenpura& piece) {
    const rt::Point from = MyUtil::getGlobalPoint(&piece);
    rt::DisplayObject* gauge = header ? header->getChildByName("rankGauge") : nullptr;
    // Without a gauge the orb's target is its own starting point, so the experience still arrives.
    expMCSetPoint(from, gauge ? MyUtil::getGlobalPoint(gauge) : from);
    // A merge outside a chain drops its old number and opens a new combo below. A chained one
    // keeps it and adds to the same count. With three combos in the list, the new one gets number
    // 3.
    if (!piece.getRensaFlg()) piece.comboNo = -1;
    if (piece.comboNo < 0 || piece.comboNo >= static_cast<int>(sm_->comboCountVec.size())) {
        sm_->comboCountVec.push_back(0);
        piece.comboNo = static_cast<int>(sm_->comboCountVec.size()) - 1;
    }
    const int count = ++sm_->comboCountVec[piece.comboNo];
    if (count > sm_->maxCombo) sm_->maxCombo = count;
    // The first merge of a combo is counted silently; the balloon appears from the second on.
    if (count >= 2 && comboFukidashi) comboFukidashi->comboFukidashiPlay(from, count);
    if (count >= 10) sm_->addJissekiTassei(4, 1);
    if (count >= 24) sm_->addJissekiTassei(5, 1);
    if (missionBoardOf<MissionComboMC>()) missionComboSetComplete();
}

void MainScene::rensaSearch(Tenpura& piece) {
    if (piece.level >= StatusManager::TENPURA_LEVEL_MAX) return;
    for (int j = 0; j < StatusManager::TENPURA_MAX; ++j) {
        auto& q = sm_->tenpuraVec[j];
        if (!q || q.get() == &piece || !q->visible() || q->level != piece.level ||
            q->getStateFlg() != PieceState::Idle || !tenpuraRensaCollision(&piece, q.get()))
            continue;
        // Marked before the chain starts: the partner is then no longer idle, so another piece
        // searching in the same pass cannot take it too.
        q->setStateFlg(PieceState::ChainTarget);
        piece.rensaStart(
            q, [this](int slot) { deleteTenpura(slot); }, j,
            [this] { nabeCapacityFukidashiUpdate(); });
        // One partner per search; further touching pieces of the level wait for a later one.
        return;
    }
}

void MainScene::updateLabel(int slot) {
    Tenpura* piece = sm_->tenpuraVec[slot].get();
    LevelHyouji* label = sm_->tenpuraLevelHyoujiVec[slot].get();
    if (!piece || !label) return;
    const bool on = piece->visible() && piece->getStateFlg() == PieceState::Idle &&
                    sm_->tenpuraLevelHyoujiFlg > 0;
    label->setVisible(on);
    if (!on) return;
    label->setXY(piece->x(), piece->y() + 30);
    setLevelHyouji(*piece, *label);
}

void MainScene::setLevelHyouji(const Tenpura& piece, LevelHyouji& label) const {
    setLevelHyoujiLevel(piece.level, label);
}

void MainScene::setLevelHyoujiLevel(int level, LevelHyouji& label) const {
    // Frame 2 marks a level equal to or above the highest reached so far; without the state object
    // it is frame 1.
    const int frame = sm_ && level >= sm_->tenpuraMaxLevel ? 2 : 1;
    if (label.currentFrame() != frame) label.gotoAndStop(frame);
    if (label.levelText) label.levelText->setText(std::to_string(level));
}

// Opens one card at a time in the order queued. The others wait while a card is open or the
// auto-merge runs.
void MainScene::recordPhase() {
    if (newTenpuraEnsyutsuOpenFlg.empty() || newTenpuraEnsyutsu || tenpuraAutoMergeMC) return;
    openStaged(newTenpuraEnsyutsu, layerEnsyutsuDummy, newTenpuraEnsyutsuOpenFlg.front());
    newTenpuraEnsyutsuOpenFlg.erase(newTenpuraEnsyutsuOpenFlg.begin());
    sm_->dataSave();
}

// Both points come in global coordinates and are converted here. The midpoint is the exact middle:
// from (0, 0) to (300, 400) it is (150, 200), with a distance of 500.
void MainScene::expMCSetPoint(rt::Point start, rt::Point end) {
    auto orb = rt::make<ExpMC>();
    insertBelow(orb, layerExpMCsDummy);
    const rt::Point s = globalToLocal(start);
    const rt::Point e = globalToLocal(end);
    orb->setXY(s.x, s.y);
    orb->setAlpha(0);
    const double d = std::hypot(e.x - s.x, e.y - s.y);
    ExpOrb flight;
    flight.mc = orb;
    flight.startPoint = s;
    flight.endPoint = e;
    flight.chukeiPoint = {(s.x + e.x) / 2, (s.y + e.y) / 2};
    flight.dis = flight.disMax = d;
    expMCVec.push_back(std::move(flight));
}

void MainScene::expMCGotoTargetPoint(std::size_t i) {
    ExpOrb& o = expMCVec[i];
    // The distance counts down to the target, and each step is 1.2 times the one before: 10, then
    // 12, then 14.4.
    o.dis -= o.moveSpeed;
    o.moveSpeed *= 1.2;
    // Keeps an overshoot from giving a negative distance to the path calculation.
    if (o.dis < 0) o.dis = 0;
    const rt::Point at =
        ClipHelpers::flightPoint(o.startPoint, o.chukeiPoint, o.endPoint, o.dis, o.disMax);
    o.mc->setXY(at.x, at.y);
    // A flight of no length also ends here, on its first step. The new state stops the orb from
    // awarding its point twice. The reference is still in use after rankUpdate, so nothing called
    // from there may change expMCVec.
    if (o.dis < 1) {
        ++sm_->exp;
        rankUpdate();
        o.stateFlg = 2;
    }
}

void MainScene::expMCPhase() {
    for (std::size_t i = 0; i < expMCVec.size(); ++i) {
        ExpMC* orb = expMCVec[i].mc.get();
        // State 1 flies while fading in, 2 fades out in place, 0 is finished. An orb that lands in
        // this pass starts to fade in the next, because the branches exclude each other.
        if (expMCVec[i].stateFlg == 1) {
            orb->setAlpha(std::min(1.0, orb->alpha() + 0.1));
            expMCGotoTargetPoint(i);
        } else if (expMCVec[i].stateFlg == 2) {
            orb->setAlpha(orb->alpha() - 0.1);
            if (orb->alpha() <= 0) {
                orb->setAlpha(0);
                orb->setVisible(false);
                expMCVec[i].stateFlg = 0;
            }
        }
    }
    // A finished orb is never used again: it leaves the scene and the list, so a long session
    // does not pile up hidden orbs (one for every merge).
    std::erase_if(expMCVec, [](const ExpOrb& o) {
        if (o.stateFlg != 0) return false;
        if (o.mc && o.mc->parent()) o.mc->parent()->removeChild(o.mc.get());
        return true;
    });
}
