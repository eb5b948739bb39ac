// The sorting mini game's side of the scene: its start, its step, the press on a belt item,
// the carried piece's drop into a box, its notices and its end.
#include "clips/MiniGameMC.h"
#include "clips/MiniGameParts.h"
#include "clips/Tenpura.h"
#include "scene/MainScene.h"
#include "screens/MiniGameHousyuuPop.h"
#include "screens/MiniGameNoticePop.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";
}  // namespace

// Returns true only when openStaged hands back a clip. A game that already exists is left
// untouched and the call answers false.
bool MainScene::startMiniGame() {
    if (miniGameMC) {
        Log::logWarning(kLogName, "startMiniGame() @ ミニゲームはもう始まっています。");
        return false;
    }
    // A piece still held goes back; the carry is the game's from now on.
    releaseHeldPiece();
    return openStaged(miniGameMC, layerMiniGameDummy) != nullptr;
}

void MainScene::openMiniGameNotice(bool firstGame) {
    if (firstGame)
        popups_.open<MiniGameAsobikataPop>();
    else
        popups_.open<MiniGameStartPop>();
}

// Covers both popups that openMiniGameNotice can choose between, so a caller need not know which
// one was opened.
bool MainScene::miniGameNoticeOpen() const {
    return popups_.has<MiniGameAsobikataPop>() || popups_.has<MiniGameStartPop>();
}

// This only asks the game to close, and only while its stat is above 0. The pointer stays set
// until miniGamePhase finds stat at 0 or below and releases the clip.
void MainScene::closeMiniGame() {
    closeIfRunning(miniGameMC.get());
}

void MainScene::miniGamePhase() {
    if (!miniGameMC) return;
    if (miniGameMC->stat <= 0) {
        // Has to run before the move below: releaseHeldPiece finds the belt piece through
        // miniGameMC and could not show it again once that pointer is empty.
        if (heldFrom_ == HeldFrom::Belt) releaseHeldPiece();
        // The member is emptied first, so code reached from the release sees no game, while the
        // local pointer keeps the object alive until the release returns.
        std::shared_ptr<MiniGameMC> done = std::move(miniGameMC);
        releaseStaged(*done);
        return;
    }
    // A second owner, so the game outlives this step even if play_loop leads to the member being
    // reset.
    std::shared_ptr<MiniGameMC> game = miniGameMC;
    game->play_loop();
    // A press made while something is already carried is ignored, and the flags are cleared either
    // way, so it cannot fire in a later frame.
    if ((game->onButtonFlg & MiniGameMC::BTN_CON_TENPURA) && !catchFlg) miniGameCatch();
    game->onButtonFlg = 0;
}

void MainScene::miniGameCatch() {
    MiniGameMC& game = *miniGameMC;
    const int no = game.onButtonNo;
    if (Tenpura* piece = game.conTenpura(no)) {
        // A piece blown off the belt is out of reach until it lands.
        if (game.inFlight(no) || !piece->visible()) return;
        // The belt piece is hidden, not removed: miniGameRelease later deletes it from the belt or
        // shows it again, finding it by miniGameHeldNo_.
        holdCopy(*piece);
        piece->setVisible(false);
        catchFlg = true;
        heldFrom_ = HeldFrom::Belt;
        miniGameHeldNo_ = no;
    } else if (MiniGameBomb* bomb = game.conBomb(no)) {
        GameServices::playSE("se_miniGameBakuhatsu");
        game.bakuhatsu();
        bomb->setMouseEnabled(false);
        bomb->setMouseChildren(false);
    }
}

// Factor 1 makes this box twice as wide and high as the one tenpuraCollision uses with 0.5.
bool MainScene::miniGameBoxCollision(const rt::DisplayObject* piece,
                                     const rt::DisplayObject* box) const {
    return piece && box && hitBox(MyUtil::getGlobalPoint(piece), MyUtil::getGlobalPoint(box), 1);
}

void MainScene::miniGameRelease() {
    if (!miniGameMC || heldFrom_ != HeldFrom::Belt) {
        releaseHeldPiece();
        return;
    }
    MiniGameMC& game = *miniGameMC;
    const int no = miniGameHeldNo_;
    int into = -1;
    // The first box that fits ends the scan, so when two overlap the piece the lower number wins.
    for (int b = 0; b < MiniGameMC::BOX_NUM && into < 0 && tenpuraTemp; ++b) {
        rt::Clip* box = game.box(b);
        Tenpura* sign = game.boxTarget(b);
        if (box && sign && box->currentFrame() == MiniGameMC::BOX_OPEN_FRAME &&
            sign->level == tenpuraTemp->level && miniGameBoxCollision(tenpuraTemp, box))
            into = b;
    }
    if (into >= 0) {
        GameServices::playSE("se_tenpuraChakuchi");
        game.boxIn(into);
        game.deleteConTenpura(no);
    } else {
        // A miss: the piece reappears on the belt, provided the game still has one under that
        // number.
        game.okoru();
        if (Tenpura* piece = game.conTenpura(no)) piece->setVisible(true);
    }
    if (tenpuraTemp) tenpuraTemp->setVisible(false);
    catchFlg = false;
    heldFrom_ = HeldFrom::None;
    miniGameHeldNo_ = -1;
}

void MainScene::releaseHeldPiece() {
    if (!catchFlg) return;
    switch (heldFrom_) {
        case HeldFrom::Pot:
            if (const int slot = heldSlot(); slot != NO_SLOT)
                sm_->tenpuraVec[static_cast<std::size_t>(slot)]->setVisible(true);
            break;
        case HeldFrom::MergePlace:
            if (Tenpura* place = heldMergePlace()) place->setVisible(true);
            break;
        case HeldFrom::Belt:
            if (miniGameMC)
                if (Tenpura* piece = miniGameMC->conTenpura(miniGameHeldNo_))
                    piece->setVisible(true);
            break;
        case HeldFrom::None:
            break;
    }
    if (tenpuraTemp) tenpuraTemp->setVisible(false);
    catchFlg = false;
    heldPiece_.reset();
    heldFrom_ = HeldFrom::None;
    miniGameHeldNo_ = -1;
}

void MainScene::openMiniGameHousyuuPop(int housyuuKind) {
    popups_.open<MiniGameHousyuuPop>(housyuuKind);
}
