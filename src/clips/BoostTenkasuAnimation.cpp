/*
 * Plays the bowl in, lets it idle at the last frame until a piece is dropped, then raises that
 * piece. The scene asks acceptsDrop before it calls mergeStart, which changes the level at once
 * and starts mc's raise; lastFrameStep follows mc from there and finishRaise hands over to the
 * next mission. The level is therefore already final while the animation still runs.
 */
#include "clips/BoostTenkasuAnimation.h"

#include "clips/IFMainScene.h"
#include "clips/Tenpura.h"
#include "state/BitmapDataMaster.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/SysUtil.h"
#include "ui/Tutility.h"

namespace {
// The fried look of a level, keeping the piece's own scale (the bowl's piece is animated).
void showFried(Tenpura& piece, int level) {
    piece.level = level;
    GameServices* m = GameServices::running();
    if (m && m->bitmapDataMaster) piece.changeBitmapData(m->bitmapDataMaster->getTenpuraB(level));
    if (piece.tenpuraA) piece.tenpuraA->setVisible(false);
    if (piece.tenpuraB) piece.tenpuraB->setVisible(true);
}

rt::Clip* fukidashiOf(rt::Clip* mc) {
    return mc ? mc->child<rt::Clip>("fukidashi") : nullptr;
}
}  // namespace

BoostTenkasuAnimation::BoostTenkasuAnimation() : BoostAnimation("BoostTenkasuAnimation") {
    haikei = getChildByName("haikei");
    addFrameScript(2, [this] {
        stop();
        if (rt::Clip* f = fukidashiOf(mc)) f->setVisible(false);
    });
    addFrameScript(LAST_FRAME, [this] {
        stop();
        if (rt::Clip* f = fukidashiOf(mc)) {
            f->setVisible(true);
            f->gotoAndPlay(3);
        }
        if (haikei) haikei->setVisible(false);
    });
}

void BoostTenkasuAnimation::_start(IFMainScene* scene) {
    BoostAnimation::_start(scene);
    if (haikei) haikei->setVisible(true);
    if (rt::Clip* f = fukidashiOf(mc)) f->setVisible(false);
    keikaFrame = 0;
}

bool BoostTenkasuAnimation::frameCue(int frame) {
    if (introCue(frame)) return true;
    if (frame == WAIT_FRAME) {
        // One second at the wait, then the bowl settles in.
        if (++keikaFrame >= GameServices::currentFps()) {
            // The count is compared with the current frame rate: at 60 frames a second the 60th
            // call at the wait plays on from 22.
            gotoAndPlay(CLOSE_FROM);
            keikaFrame = 0;
        }
        return true;
    }
    if (frame != LAST_FRAME) return false;
    lastFrameStep();
    return true;
}

bool BoostTenkasuAnimation::acceptsDrop() const {
    // mergeStart sets the index and this class does not set it back, so later drops are refused.
    return stat > 0 && currentFrame() == LAST_FRAME && currentTenpuraIndex < 0;
}

Tenpura* BoostTenkasuAnimation::bowlPiece() const {
    return mc ? mc->child<Tenpura>("tenpura") : nullptr;
}

void BoostTenkasuAnimation::mergeStart(int slot) {
    StatusManager* sm = state();
    IFMainScene* scene = owner();
    // These checks come before any change: a bad slot number or an empty slot leaves the bowl
    // still waiting for a piece.
    if (!sm || !scene || slot < 0 || slot >= StatusManager::TENPURA_MAX) return;
    std::shared_ptr<Tenpura> piece = sm->tenpuraVec[slot];
    if (!piece) return;
    currentTenpuraIndex = slot;
    piece_ = piece;
    GameServices::playSE("se_syakin");
    Tenpura* shown = bowlPiece();
    // The bowl's copy keeps the old level for now, so the raise can be seen: a level 4 piece shows
    // 4 here and 5 from mc's frame 88.
    if (shown) showFried(*shown, piece->level);
    piece->level = std::min(piece->level + 1, StatusManager::TENPURA_LEVEL_MAX);
    // With a best level of 7, a 7 raised to 8 counts as new, while a 5 raised to 6 does not. A
    // piece already at the top level keeps its level.
    newTenpuraFlg = piece->level > sm->tenpuraMaxLevel;
    if (newTenpuraFlg) {
        sm->tenpuraMaxLevel = piece->level;
        sm->addLog("NEW天ぷら", piece->level);
        SysUtil::sendEventUnique("tenpuraNew_" + MyUtil::formatZero(piece->level, 3));
    }
    showFried(*piece, piece->level);
    if (shown) {
        // The real piece is placed where the bowl shows its copy, by way of global coordinates
        // because the two have different parents. When the bowl hides, the piece appears on the
        // same spot.
        const rt::Point at = scene->globalToScene(shown->localToGlobal({0, 0}));
        piece->setXY(at.x, at.y);
    }
    if (mc) mc->gotoAndPlay(RAISE_FROM);
    sm->boostTenkasuFlg = 0;
    scene->missionChange();
}

void BoostTenkasuAnimation::lastFrameStep() {
    Tutility::toEnabled(this, false);
    // With no piece dropped yet, there is no raise to follow.
    if (!mc || currentTenpuraIndex < 0) return;
    const int f = mc->currentFrame();
    if (f == RAISED_FRAME) {
        if (auto piece = piece_.lock(); piece && bowlPiece()) showFried(*bowlPiece(), piece->level);
    } else if (f == SPARKLE_FRAME) {
        GameServices::playSE("se_kirakira");
    } else if (f >= mc->totalFrames()) {
        finishRaise();
    }
}

void BoostTenkasuAnimation::finishRaise() {
    setVisible(false);
    stat = 0;
    if (auto piece = piece_.lock()) {
        piece->setVisible(true);
        if (newTenpuraFlg && piece->newTenpuraGokou) {
            GameServices::playSE("se_konaHikari");
            piece->newTenpuraGokou->setVisible(true);
            piece->newTenpuraGokou->gotoAndPlay(3);
        }
    }
    // This comes last, so the raised piece is back in view before the next mission starts.
    onFinished();
}

void BoostTenkasuAnimation::_delete() {
    if (isDeleted()) return;
    if (auto* c = dynamic_cast<rt::Container*>(haikei)) c->removeChildren();
    haikei = nullptr;
    piece_.reset();
    BoostAnimation::_delete();
}
