// Missions: the kind and its targets, the board of the current kind, pieces dropped into its
// slots, sets carried away by the UFO, the completion with its reward, the radish gifts, the
// mission sign and the mission popups.
#include <algorithm>

#include "clips/BoostTenkasuAnimation.h"
#include "clips/LevelHyouji.h"
#include "clips/MissionAmiMC.h"
#include "clips/MissionAmiSetCompleteMC.h"
#include "clips/MissionClearEnsyutsu.h"
#include "clips/MissionComboMC.h"
#include "clips/MissionHata.h"
#include "clips/MissionNoneMC.h"
#include "clips/MissionSushiMC.h"
#include "clips/MissionSushiSetCompleteMC.h"
#include "clips/MissionTeisyokuMC.h"
#include "clips/MissionTeisyokuSetCompleteMC.h"
#include "clips/MissionTendonMC.h"
#include "clips/MissionTendonSetCompleteMC.h"
#include "clips/MissionZadizozirMC.h"
#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "scene/MainScene.h"
#include "screens/MissionPop.h"
#include "screens/ZadizozirPresentPop.h"
#include "state/BitmapDataMaster.h"
#include "state/MissionRules.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";

using SM = StatusManager;

// The slot references of the game state for a board kind, and the saved levels they mirror.
template <std::size_t N>
void linkSlots(StatusManager::Refs<Tenpura, N>& refs, const std::array<int, N>& levels,
               const std::vector<Tenpura*>& slots) {
    // A slot the board has no piece for gets a null reference. A level of 0 keeps the piece linked
    // but hidden: levels {3, 0} show the first piece at level 3 and leave the second place empty.
    for (std::size_t i = 0; i < N; ++i) {
        Tenpura* p = i < slots.size() ? slots[i] : nullptr;
        refs[i] = p ? std::static_pointer_cast<Tenpura>(p->shared_from_this()) : nullptr;
        if (!p) continue;
        MissionBoard::showLevel(*p, levels[i]);
        p->setVisible(levels[i] > 0);
    }
}

// A null entry counts as not shown, so a board that lacks one of its pieces does not complete a
// set.
bool allShown(const std::vector<Tenpura*>& slots) {
    return std::all_of(slots.begin(), slots.end(), [](Tenpura* p) { return p && p->visible(); });
}

// The cast gives null for a missing child as well as for one that is not a text field, so callers
// pass lookup results without checking them.
void setText(rt::DisplayObject* o, const std::string& plain) {
    if (auto* t = dynamic_cast<rt::TextField*>(o)) t->setText(plain);
}

void setHtml(rt::DisplayObject* o, const std::string& html) {
    if (auto* t = dynamic_cast<rt::TextField*>(o)) t->setHtmlText(html);
}
}  // namespace

MissionBoard* MainScene::missionBoard() const {
    return missionBoard_.get();
}

// Also serves as the test for a set on its way: a non-null result means the clip of the current
// board's kind is still held. Boards without sets give null.
MissionSetCompleteMC* MainScene::missionSetCompleteClip() const {
    if (missionBoardOf<MissionSushiMC>()) return missionSushiSetCompleteMC.get();
    if (missionBoardOf<MissionTendonMC>()) return missionTendonSetCompleteMC.get();
    if (missionBoardOf<MissionTeisyokuMC>()) return missionTeisyokuSetCompleteMC.get();
    if (missionBoardOf<MissionAmiMC>()) return missionAmiSetCompleteMC.get();
    return nullptr;
}

// Draws until the kind differs from the current one, so the same kind does not come twice in a
// row. The targets are renewed through missionUpdate after the new kind is stored.
void MainScene::missionChange() {
    int kind = sm_->missionType;
    while (kind == sm_->missionType)
        kind = MyUtil::xGetRandom(SM::MISSION_TYPE_SUSHI, SM::MISSION_TYPE_COMBO);
    sm_->missionType = kind;
    sm_->missionUpdate();
}

// The order matters: missionReset builds its board from the kind missionChange has just stored,
// and the entrance needs that board. The completion flag is cleared before the sign is updated,
// because a set flag would make the sign show 0 left and leave its pictures undrawn.
void MainScene::missionStart() {
    if (!sm_) return;
    openMissionHata(-1);
    missionChange();
    missionReset();
    missionBoardEntrance();
    missionCompleteFlg = false;
    missionKanbanUpdate();
}

// Refreshes the board and then brings it in. The sushi board stays in place and lets its dishes
// fall, while the others are shown and played from frame 3. The empty board has no entrance.
void MainScene::missionBoardEntrance() {
    MissionBoard* board = missionBoard();
    if (!board || board == missionBoardOf<MissionNoneMC>()) return;
    board->boardUpdate();
    if (missionBoardOf<MissionSushiMC>()) {
        missionBoardOf<MissionSushiMC>()->dishFall();
        return;
    }
    board->setVisible(true);
    board->gotoAndPlay(3);
}

void MainScene::removeMissionBoard() {
    // A set still on its way would be judged against the next board.
    dropClip(missionSushiSetCompleteMC);
    dropClip(missionTendonSetCompleteMC);
    dropClip(missionTeisyokuSetCompleteMC);
    dropClip(missionAmiSetCompleteMC);
    for (auto& piece : sm_->missionSushiTenpuraVec) dropClip(piece);
    for (auto& label : sm_->missionSushiTenpuraLevelHyoujiVec) dropClip(label);
    // The other kinds' slots go with their boards; nothing may save their levels afterwards.
    for (auto* refs : {&sm_->missionTendonTenpuraVec, &sm_->missionTeisyokuTenpuraVec,
                       &sm_->missionAmiTenpuraVec})
        refs->fill(nullptr);
    dropClip(missionBoard_);
}

// Rebuilds the board from the game state: the old board goes first, a finished mission may be
// replaced, then the board of the resulting kind is made and its slots are linked to the saved
// levels. Because of the removal at the start it can be called with a board already in place.
void MainScene::missionReset() {
    if (!sm_) return;
    removeMissionBoard();
    const int kind = sm_->missionType;
    // A finished mission is replaced, except while the tenkasu boost waits: its drop draws the
    // next mission, and until then the finished one stays done. Finished: its reward drawn
    // (whatever its kind), its board's targets used up, or the radish's count run out.
    const std::vector<int>* list = MissionRules::targets(*sm_, kind);
    // The radish mission has two ways to be done. With a count of 0 it is finished even if its
    // list of wanted levels still has entries.
    const bool radish = kind == SM::MISSION_TYPE_ZADIZOZIR;
    const bool radishDone = radish && (sm_->missionZadizozirTargetTenpuraLevels.empty() ||
                                       sm_->missionZadizozirTargetCount <= 0);
    // The order of the tests protects the list: empty() is asked only when targets() returned one.
    const bool finished = kind != SM::MISSION_TYPE_NONE &&
                          (sm_->missionClearFlg > 0 || (list && list->empty()) || radishDone);
    if (finished && !boostTenkasuAnimation)
        missionChange();
    else if (finished)
        missionCompleteFlg = true;

    // The member takes ownership before anything else, then the board is placed below its marker,
    // and _start runs last, on a board that is already in the scene.
    auto start = [this](auto board, rt::DisplayObject* marker) {
        missionBoard_ = board;
        insertBelow(board, marker);
        board->_start(this);
        return board.get();
    };
    // Reads missionType afresh, since missionChange may have replaced it above. The local kind
    // still holds the old mission at this point.
    switch (sm_->missionType) {
        case SM::MISSION_TYPE_SUSHI: {
            start(rt::make<MissionSushiMC>(), layerMissionUeDummy);
            linkSlots(sm_->missionSushiTenpuraVec, sm_->missionSushiTenpuraLevels,
                      missionBoardOf<MissionSushiMC>()->slotPieces());
            // Only the sushi board has these labels. They start hidden; missionSushiLabels places
            // them and decides in each step whether they show.
            for (auto& label : sm_->missionSushiTenpuraLevelHyoujiVec) {
                label = rt::make<LevelHyouji>();
                label->setVisible(false);
                insertBelow(label, layerTenpuraLevelHyoujiDummy);
            }
            break;
        }
        case SM::MISSION_TYPE_TENDON:
            start(rt::make<MissionTendonMC>(), layerMissionUeDummy);
            linkSlots(sm_->missionTendonTenpuraVec, sm_->missionTendonTenpuraLevels,
                      missionBoardOf<MissionTendonMC>()->slotPieces());
            break;
        case SM::MISSION_TYPE_TEISYOKU:
            start(rt::make<MissionTeisyokuMC>(), layerMissionUeDummy);
            linkSlots(sm_->missionTeisyokuTenpuraVec, sm_->missionTeisyokuTenpuraLevels,
                      missionBoardOf<MissionTeisyokuMC>()->slotPieces());
            break;
        case SM::MISSION_TYPE_AMI:
            start(rt::make<MissionAmiMC>(), layerMissionUeDummy);
            linkSlots(sm_->missionAmiTenpuraVec, sm_->missionAmiTenpuraLevels,
                      missionBoardOf<MissionAmiMC>()->slotPieces());
            break;
        case SM::MISSION_TYPE_ZADIZOZIR:
            start(rt::make<MissionZadizozirMC>(), layerMissionShitaDummy);
            // A fresh radish board has no counted gift yet, so missionZadizozirGiveBack must find
            // nothing to undo.
            sm_->missionZadizozirCancelAddFlg = 0;
            break;
        case SM::MISSION_TYPE_COMBO:
            start(rt::make<MissionComboMC>(), layerMissionShitaDummy);
            break;
        default:
            start(rt::make<MissionNoneMC>(), layerMissionShitaDummy);
            break;
    }
}

// Tries to put the carried piece into a place on the board. True means the pot's piece in the
// given slot has been deleted and its level now shows on the board; false means nothing was
// changed, and the caller still has the piece to deal with.
bool MainScene::missionSlotDrop(int slot) {
    MissionBoard* board = missionBoard();
    // A board that is away with the UFO, or not shown, takes nothing: its slots are empty and
    // the piece would be lost when the next set comes in.
    if (!board || !board->visible() || missionSetCompleteClip() || !tenpuraTemp) return false;
    // Taken before deleteTenpura runs, so the level shown on the board does not depend on the
    // carried copy afterwards.
    const int level = tenpuraTemp->level;
    const std::vector<Tenpura*> slots = board->slotPieces();
    int taken = -1;
    if (missionBoardOf<MissionSushiMC>()) {
        // Plates may be filled in any order. What counts is the level pictured on the plate
        // itself, not the target list, and the plate must be visible with its place still empty.
        for (int i = 0; i < static_cast<int>(slots.size()) && taken < 0; ++i) {
            rt::Clip* plate = missionBoardOf<MissionSushiMC>()->dishClip(i);
            Tenpura* picture = missionBoardOf<MissionSushiMC>()->dishTenpura(i);
            if (slots[i] && !slots[i]->visible() && plate && plate->visible() && picture &&
                picture->level == level && tenpuraCollision(tenpuraTemp, slots[i]))
                taken = i;
        }
    } else {
        const int kind = missionBoardOf<MissionTendonMC>()     ? SM::MISSION_TYPE_TENDON
                         : missionBoardOf<MissionTeisyokuMC>() ? SM::MISSION_TYPE_TEISYOKU
                         : missionBoardOf<MissionAmiMC>()      ? SM::MISSION_TYPE_AMI
                                                               : SM::MISSION_TYPE_NONE;
        // May be null, as for a board without sets; the loop below then does not run and the drop
        // is refused.
        const std::vector<int>* targets = MissionRules::targets(*sm_, kind);
        // The bowl and the tray fill in order: only their first empty place is tried.
        const bool inOrder = kind != SM::MISSION_TYPE_AMI;
        for (int i = 0; targets && i < static_cast<int>(slots.size()) && taken < 0; ++i) {
            // A visible slot piece means the place is filled, a hidden one that it is free.
            if (!slots[i] || slots[i]->visible()) continue;
            const bool fits = i < static_cast<int>(targets->size()) && (*targets)[i] == level &&
                              tenpuraCollision(tenpuraTemp, slots[i]);
            if (fits) taken = i;
            // With targets {4, 7, 4} and the first place filled, a 4 is refused on the bowl or
            // tray, because the first free place wants 7 and the loop stops there. On the ami
            // board the search goes on, and the same 4 fits the third place if it was dropped over
            // it.
            if (inOrder) break;
        }
    }
    if (taken < 0) return false;
    GameServices::playSE("se_dish");
    // Done only once a place is known, so a refused drop costs no piece.
    deleteTenpura(slot);
    MissionBoard::showLevel(*slots[taken], level);
    slots[taken]->setVisible(true);
    // The feedback clip is optional: a place without one still takes the piece.
    if (rt::Clip* glow = board->slotFeedback(taken)) glow->gotoAndPlay(3);
    return true;
}

// The check comes first, so a set clip it opens is already there for the steps below in the same
// frame.
void MainScene::missionPhase() {
    missionSetCheck();
    stepStaged(missionSushiSetCompleteMC);
    stepStaged(missionTendonSetCompleteMC);
    stepStaged(missionTeisyokuSetCompleteMC);
    stepStaged(missionAmiSetCompleteMC);
    stepStaged(missionHata);
}

// Steps the current board and looks for a full set. A hidden board is skipped, which also covers
// the bowl, tray and ami boards while their set is away.
void MainScene::missionSetCheck() {
    MissionBoard* board = missionBoard();
    if (!board || !board->visible()) return;
    if (missionBoardOf<MissionSushiMC>()) {
        // The sushi board itself stays visible while a set is away, since only its plates are
        // hidden. The clip is therefore what holds back further steps and a second completion of
        // the same set.
        if (missionSushiSetCompleteMC) return;
        missionBoardOf<MissionSushiMC>()->play_loop();
        // Updated before the completion test on purpose. Once every piece is shown the labels have
        // all been switched off here, and no later call is needed to hide them while the set is
        // away.
        missionSushiLabels();
        if (allShown(missionBoardOf<MissionSushiMC>()->slotPieces())) missionSushiSetComplete();
        return;
    }
    if (missionBoardOf<MissionTendonMC>() || missionBoardOf<MissionTeisyokuMC>() ||
        missionBoardOf<MissionAmiMC>()) {
        if (missionSetCompleteClip()) return;
        board->play_loop();
        if (!allShown(board->slotPieces())) return;
        // The board has one kind, so one of these three calls applies; each also checks the kind
        // for itself.
        if (missionBoardOf<MissionTendonMC>()) missionTendonSetComplete();
        if (missionBoardOf<MissionTeisyokuMC>()) missionTeisyokuSetComplete();
        if (missionBoardOf<MissionAmiMC>()) missionAmiSetComplete();
        return;
    }
    // Boards without sets are only stepped; their completion is judged through the gift and combo
    // calls.
    board->play_loop();
}

// Shows the wanted level at each sushi place that is still empty. Needs a sushi board, which
// missionSetCheck makes sure of, and expects slotPieces to hold at least MISSION_SUSHI_TENPURA_MAX
// entries.
void MainScene::missionSushiLabels() {
    const std::vector<Tenpura*> slots = missionBoardOf<MissionSushiMC>()->slotPieces();
    const auto& targets = sm_->missionSushiTargetTenpuraLevels;
    for (int i = 0; i < SM::MISSION_SUSHI_TENPURA_MAX; ++i) {
        LevelHyouji* label = sm_->missionSushiTenpuraLevelHyoujiVec[i].get();
        if (!label) continue;
        Tenpura* piece = slots[i];
        rt::Clip* plate = missionBoardOf<MissionSushiMC>()->dishClip(i);
        // Near the end there can be fewer targets than plates. With one target left, only index 0
        // passes the size test, which also keeps targets[i] below within range.
        const bool on = piece && plate && plate->visible() &&
                        i < static_cast<int>(targets.size()) && !piece->visible() &&
                        sm_->tenpuraLevelHyoujiFlg > 0;
        label->setVisible(on);
        if (!on) continue;
        // The piece sits inside the board while the label is placed in the scene's coordinates, so
        // the position goes through global space. The 30 then puts the label below the piece's
        // origin.
        const rt::Point at = globalToLocal(piece->localToGlobal({0, 0}));
        label->setXY(at.x, at.y + 30);
        setLevelHyoujiLevel(targets[i], *label);
    }
}

// Sends a full set off: counts it, empties the places and opens the clip of the board's kind. The
// target list is not touched here; missionCompleteHantei drops the finished set from it and brings
// the board back.
void MainScene::missionSetAway(MissionBoard& board) {
    ++sm_->missionSetCompleteNum;
    for (Tenpura* p : board.slotPieces())
        if (p) p->setVisible(false);
    // Here the board stays visible and only its plates go, because dishFall later brings the next
    // plates in on the same board. The other kinds are hidden whole and shown again with their
    // entrance.
    if (missionBoardOf<MissionSushiMC>()) {
        for (int i = 0; i < MissionSushiMC::DISH_MAX; ++i)
            if (rt::Clip* plate = missionBoardOf<MissionSushiMC>()->dishClip(i))
                plate->setVisible(false);
        openStaged(missionSushiSetCompleteMC, layerBoostEnsyutsuDummy);
        return;
    }
    board.setVisible(false);
    if (missionBoardOf<MissionTendonMC>())
        openStaged(missionTendonSetCompleteMC, layerBoostEnsyutsuDummy);
    if (missionBoardOf<MissionTeisyokuMC>())
        openStaged(missionTeisyokuSetCompleteMC, layerBoostEnsyutsuDummy);
    if (missionBoardOf<MissionAmiMC>())
        openStaged(missionAmiSetCompleteMC, layerBoostEnsyutsuDummy);
}

void MainScene::missionSushiSetComplete() {
    if (missionBoardOf<MissionSushiMC>()) missionSetAway(*missionBoardOf<MissionSushiMC>());
}

void MainScene::missionTendonSetComplete() {
    if (missionBoardOf<MissionTendonMC>()) missionSetAway(*missionBoardOf<MissionTendonMC>());
}

void MainScene::missionTeisyokuSetComplete() {
    if (missionBoardOf<MissionTeisyokuMC>()) missionSetAway(*missionBoardOf<MissionTeisyokuMC>());
}

void MainScene::missionAmiSetComplete() {
    if (missionBoardOf<MissionAmiMC>()) missionSetAway(*missionBoardOf<MissionAmiMC>());
}

// A gift has no set clip to wait for, so it is judged at once.
void MainScene::missionZadizozirSetComplete() {
    missionCompleteHantei();
}

// Likewise judged without a clip; whether the target was reached is decided from the combo counts.
void MainScene::missionComboSetComplete() {
    missionCompleteHantei();
}

void MainScene::openMissionHata(int setsLeft) {
    // One flag at a time: a new one replaces the one still showing.
    dropClip(missionHata);
    MissionHata* flag = openStaged(missionHata, layerEnsyutsuDummy);
    if (!flag) return;
    // A negative number stands for a new mission, as missionStart passes it; otherwise the flag
    // shows how many sets remain.
    if (setsLeft < 0)
        flag->showNewMission();
    else
        flag->showSetsLeft(setsLeft);
}

// Judges progress after a set, a gift or a combo. The kind is taken from the board in place rather
// than from missionType. Kinds with sets drop one set from their list, the radish lowers its
// count, and combo compares its best count with the target. The sign is refreshed in every case.
void MainScene::missionCompleteHantei() {
    if (!sm_) return;
    const int kind = missionBoardOf<MissionSushiMC>()      ? SM::MISSION_TYPE_SUSHI
                     : missionBoardOf<MissionTendonMC>()   ? SM::MISSION_TYPE_TENDON
                     : missionBoardOf<MissionTeisyokuMC>() ? SM::MISSION_TYPE_TEISYOKU
                     : missionBoardOf<MissionAmiMC>()      ? SM::MISSION_TYPE_AMI
                                                           : SM::MISSION_TYPE_NONE;
    if (std::vector<int>* targets = MissionRules::targets(*sm_, kind)) {
        const int slots = MissionRules::slotCount(kind);
        // Removes one set from the front. With 3 slots, {2, 5, 1, 4} becomes {4}; a second call
        // takes just that one, because the count is limited to the list's size and the erase
        // cannot run past the end.
        targets->erase(targets->begin(),
                       targets->begin() + std::min<std::size_t>(slots, targets->size()));
        MissionBoard* board = missionBoard();
        // Comes after the erase, so the board is refreshed against the shortened list, including
        // when that list is now empty.
        board->boardUpdate();
        if (targets->empty()) {
            missionComplete();
        } else {
            // Read after the erase, so the number is of the sets still to do and leaves out the
            // one just finished.
            openMissionHata(MissionRules::setsLeft(*sm_, kind));
            if (missionBoardOf<MissionSushiMC>()) {
                missionBoardOf<MissionSushiMC>()->dishFall();
            } else {
                board->setVisible(true);
                board->gotoAndPlay(3);
            }
        }
    } else if (missionBoardOf<MissionZadizozirMC>()) {
        // The count is lowered before the test: going from 1 to 0 completes the mission. Further
        // gifts can take it below 0, where missionComplete returns early and the sign shows 0.
        if (--sm_->missionZadizozirTargetCount <= 0) missionComplete();
    } else if (missionBoardOf<MissionComboMC>()) {
        const auto& counts = sm_->comboCountVec;
        // The empty case is handled apart because max_element would return the end iterator, which
        // must not be read.
        const int best = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
        if (best >= sm_->missionComboTargetCount) missionComplete();
    }
    missionKanbanUpdate();
}

// Gives the reward for a finished mission. The flag tested here is set at the end of the function,
// so repeated calls give nothing more until missionStart clears it.
void MainScene::missionComplete() {
    if (missionCompleteFlg || !sm_) return;
    GameServices::playSE("se_missionClear");
    const int boost = MissionRules::boostTypeFor(MyUtil::xGetRandom(1, 100));
    // A boost of the same kind that still runs starts again from its full time.
    if (boost == SM::BOOST_TYPE_KONA) sm_->boostKonaTime = SM::BOOST_KONA_TIME_MAX;
    // The tenkasu boost has no time to set, unlike the other two. Its raised flag also keeps the
    // sign from drawing the mission's pictures.
    if (boost == SM::BOOST_TYPE_TENKASU) sm_->boostTenkasuFlg = 1;
    if (boost == SM::BOOST_TYPE_TICKET) sm_->boostTicketTime = SM::BOOST_TICKET_TIME_MAX;
    // A clip that is still showing costs only the new animation: the boost set above and the
    // rewards below are given regardless.
    if (!openStaged(missionClearEnsyutsu, layerEnsyutsuDummy, boost))
        Log::logWarning(kLogName, "missionComplete() @ ミッションクリア演出がまだ表示中です。");
    ++sm_->missionCompleteNum;
    headerUpdate();
    // Depends on the total that was raised just above, so this mission already counts towards its
    // own unlocks.
    const int unlocks = MissionRules::kisekaeUnlockCount(sm_->missionCompleteNum);
    for (int k = 0; k < unlocks; ++k) {
        // The first two lists share one item index, while the third has its own. A notice is
        // raised to 1 only from 0 or below, so a flag that already holds a higher value is not set
        // back.
        for (auto* flags : {&sm_->kisekaeItems1NoticeFlg, &sm_->kisekaeItems2NoticeFlg}) {
            int& f = (*flags)[MissionRules::kisekaeUnlockItem(1, k)];
            if (f <= 0) f = 1;
        }
        int& base = sm_->kisekaeItems3NoticeFlg[MissionRules::kisekaeUnlockItem(3, k)];
        if (base <= 0) base = 1;
    }
    for (int n : {72, 73, 74}) sm_->addJissekiTassei(n, 1);
    // Set ahead of dataSave, so the state being saved already counts as finished. missionReset
    // reads this flag to decide whether a new mission must be drawn.
    sm_->missionClearFlg = 1;
    sm_->dataSave();
    missionCompleteFlg = true;
}

// Counts a gift if its level is among the wanted ones, wherever it stands in the list. The cancel
// flag records whether the latest gift counted: 1 after a match, 0 after a level that was not
// wanted.
void MainScene::missionZadizozirGift(int level) {
    if (!sm_ || !missionBoardOf<MissionZadizozirMC>()) return;
    const auto& wanted = sm_->missionZadizozirTargetTenpuraLevels;
    if (std::find(wanted.begin(), wanted.end(), level) == wanted.end()) {
        sm_->missionZadizozirCancelAddFlg = 0;
        return;
    }
    missionZadizozirSetComplete();
    sm_->missionZadizozirCancelAddFlg = 1;
}

// Undoes a counted gift by raising the remaining count by one. With the flag at 0 the last gift
// did not count, so there is nothing to return.
void MainScene::missionZadizozirGiveBack() {
    if (!sm_ || !missionBoardOf<MissionZadizozirMC>() || sm_->missionZadizozirCancelAddFlg <= 0)
        return;
    ++sm_->missionZadizozirTargetCount;
    missionKanbanUpdate();
}

// Draws an item from a roll of 1 to 100, adds one of it, sets gomiNum back to 0 and shows the
// popup. Returns the item, or 0 when there is no game state.
int MainScene::zadizozirPresent() {
    if (!sm_) return 0;
    const int item = MissionRules::presentItemFor(MyUtil::xGetRandom(1, 100));
    sm_->addItem(item, 1);
    sm_->gomiNum = 0;
    popups_.open<ZadizozirPresentPop>(item);
    return item;
}

void MainScene::missionKanbanUpdate() {
    if (!sm_ || !missionKanban) return;
    // Keeps the kind usable as an index into the description list below, whatever missionType
    // holds.
    const int kind = std::clamp(sm_->missionType, 0, SM::MISSION_TYPE_COMBO);
    auto* picture = missionKanban->child<rt::Clip>("tenpura");
    // Frames follow the kind numbers, and kind 0 has none. The frame is chosen before mc is looked
    // up, so that the lookup works on this kind's picture.
    if (picture && kind > 0) picture->gotoAndStop(kind);
    setText(missionKanban->getChildByName("missionText"),
            Sutility::kaigyo_henkan(SM::MISSION_SETSUMEI_VEC[kind]));
    rt::DisplayObject* icon = missionKanban->getChildByName("zadizozir");
    if (icon) icon->setVisible(kind == SM::MISSION_TYPE_ZADIZOZIR);
    missionKanban->setVisible(kind != SM::MISSION_TYPE_NONE);
    rt::DisplayObject* counts = missionKanban->getChildByName("missionSetText");
    // The pictures of a finished mission (or one the tenkasu boost holds) are not drawn: its
    // list may be empty. A picture this kind does not use is emptied.
    const bool pictures = !missionCompleteFlg && sm_->boostTenkasuFlg <= 0;
    std::vector<int> shown;
    if (kind == SM::MISSION_TYPE_SUSHI || kind == SM::MISSION_TYPE_TENDON ||
        kind == SM::MISSION_TYPE_TEISYOKU || kind == SM::MISSION_TYPE_AMI) {
        // After completion the number is fixed at 0 and not derived from the list.
        const int n = missionCompleteFlg ? 0 : MissionRules::setsLeft(*sm_, kind);
        setHtml(counts, "あと" + MissionRules::countHtml(n) + "セット");
        // The sushi sign draws no target pictures, so its list stays empty here. The dereference
        // relies on targets() returning a list for the other three kinds.
        if (kind != SM::MISSION_TYPE_SUSHI && pictures) shown = *MissionRules::targets(*sm_, kind);
    } else if (kind == SM::MISSION_TYPE_ZADIZOZIR) {
        const int n = missionCompleteFlg ? 0 : std::max(0, sm_->missionZadizozirTargetCount);
        setHtml(counts, "あと" + MissionRules::countHtml(n) + "コ");
        if (pictures) shown = sm_->missionZadizozirTargetTenpuraLevels;
    } else if (kind == SM::MISSION_TYPE_COMBO) {
        setHtml(counts, MissionRules::countHtml(sm_->missionComboTargetCount) + "コンボしよう");
    }
    rt::DisplayObject* mc = ClipHelpers::path(picture, {"mc"});
    // Written for the other kinds too, as an empty text, so an old combo number does not remain.
    setText(ClipHelpers::path(mc, {"comboText"}),
            kind == SM::MISSION_TYPE_COMBO ? std::to_string(sm_->missionComboTargetCount) : "");
    // For kinds that draw targets, a finished or held mission leaves the pictures as they are.
    // Sushi and combo carry on with an empty list, which clears whatever pictures are found.
    if (kind != SM::MISSION_TYPE_SUSHI && kind != SM::MISSION_TYPE_COMBO && !pictures) return;
    BitmapDataMaster* bm = main_ ? main_->bitmapDataMaster : nullptr;
    for (int i = 0; i < SM::MISSION_AMI_TENPURA_MAX; ++i) {
        auto* piece = dynamic_cast<Tenpura*>(ClipHelpers::find(mc, "tenpura" + std::to_string(i)));
        if (!piece) continue;
        // With shown {5, 8}, the first two pictures get levels 5 and 8, and the rest get level 0
        // and no bitmap.
        const int level = i < static_cast<int>(shown.size()) ? shown[i] : 0;
        piece->level = level;
        piece->changeBitmapData(level > 0 && bm ? bm->getTenpuraB(level) : nullptr);
    }
}

void MainScene::onMissionKanban() {
    // While the tenkasu boost waits for its piece the mission cannot be changed.
    if (boostTenkasuAnimation) return;
    GameServices::playSE("se_button");
    popups_.open<MissionPop>();
}
