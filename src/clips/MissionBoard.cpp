/*
 * Carries what the mission boards share: a board is built hidden and disabled, _start places and
 * shows it and calls the subclass's onStart, and _delete takes it apart once. Static and state
 * helpers reach the running GameServices directly, not through main_.
 */
#include "clips/MissionBoard.h"

#include "clips/Tenpura.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/PieceRelease.h"
#include "ui/Tutility.h"

MissionBoard::MissionBoard(const std::string& symbol) : rt::Clip(symbol) {
    // Scripts find the board's slots by this name in a dump of the scene.
    setName(symbol);
    main_ = GameServices::running();
    setVisible(false);
    Tutility::toEnabled(this, false);
}

void MissionBoard::setStops(std::initializer_list<int> frames) {
    addFrameScript(1, [this] { gotoAndStop(2); });
    for (int f : frames) addFrameScript(f, [this] { stop(); });
}

void MissionBoard::_start(IFMainScene* scene) {
    mainScene_ = scene;
    setXY(BOARD_X, BOARD_Y);
    setVisible(true);
    stat = 1;
    onStart();
}

// The flag is set first so that a repeated call returns at once. forgetParts clears the subclass's
// pointers before the release, so none is left pointing at a released child.
void MissionBoard::_delete() {
    if (deleted_) return;
    deleted_ = true;
    if (main_) {
        Tutility::_stopAllMovieClips(this);
        if (main_->myClickManager) main_->myClickManager->removeEventListenerAll(this);
        main_ = nullptr;
    }
    mainScene_ = nullptr;
    forgetParts();
    PieceRelease::release(this);
}

// Without a bitmap master the piece keeps its old pictures, but its level, scale and visibility
// still change.
void MissionBoard::showLevel(Tenpura& piece, int level) {
    piece.level = level;
    GameServices* m = GameServices::running();
    if (BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr)
        piece.changeBitmapData(bm->getTenpuraA(level), bm->getTenpuraB(level));
    ClipHelpers::setScale(&piece, 0.9);
    if (piece.tenpuraA) piece.tenpuraA->setVisible(false);
    if (piece.tenpuraB) piece.tenpuraB->setVisible(true);
}

rt::DisplayObject* MissionBoard::part(const std::string& path) const {
    return ClipHelpers::find(const_cast<MissionBoard*>(this), path);
}

void MissionBoard::hideSlotsWhileTargets(const std::vector<int>& targets) {
    // With no targets left the slots stay as they are, so a completed set remains in view.
    if (targets.empty()) return;
    for (Tenpura* p : slotPieces())
        if (p) p->setVisible(false);
}

StatusManager* MissionBoard::state() const {
    GameServices* m = GameServices::running();
    return m && m->pro ? m->pro->statusManager.get() : nullptr;
}
