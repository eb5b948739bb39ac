// Firing from the stock ring, the ring's refill and turn, the stock display and the pot count.
#include <algorithm>

#include "clips/Gacha.h"
#include "clips/LevelHyouji.h"
#include "clips/StagedClip.h"
#include "clips/Tenpura.h"
#include "clips/Zadizozir.h"
#include "scene/MainScene.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Tutility.h"
#include "util/Log.h"

namespace {
// Fires pieces from the dish's ring into the pot and keeps ring, stock and display in step. A shot
// takes its level from the ring piece at useTenpuraStockNextIndex, hides that piece and moves the
// index down; stockRingPhase() refills hidden places with an index that moves up. A ring piece's
// visibility is thus the mark of a filled place. The pieces are held in the status manager and
// outlive a scene, so a new scene adopts pot and ring before it uses them.
const std::string kLogName = "MainScene";

}  // namespace

// Each piece keeps its slot number; level and position are restored from the vectors that run
// parallel to tenpuraVec. Needs main_ and sm_ to be set.
void MainScene::adoptPot() {
    BitmapDataMaster* bm = main_->bitmapDataMaster;
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        auto& piece = sm_->tenpuraVec[i];
        if (!piece) continue;
        piece->setVisible(true);
        insertBelow(piece, layerTenpuraDummy);
        // A label that is already there is reused; only a piece without one gets a new label.
        if (!sm_->tenpuraLevelHyoujiVec[i]) sm_->tenpuraLevelHyoujiVec[i] = rt::make<LevelHyouji>();
        insertBelow(sm_->tenpuraLevelHyoujiVec[i], layerTenpuraLevelHyoujiDummy);
        // The clamp keeps the bitmap lookup below in range: a stored 0 becomes level 1.
        piece->level = std::clamp(sm_->tenpuraLevels[i], 1, StatusManager::TENPURA_LEVEL_MAX);
        piece->setXY(sm_->tenpuraPointXs[i], sm_->tenpuraPointYs[i]);
        if (bm)
            piece->changeBitmapData(bm->getTenpuraA(piece->level), bm->getTenpuraB(piece->level));
        ClipHelpers::setScale(piece.get(), 0.9);
        piece->setMouseEnabled(true);
        piece->setMouseChildren(true);
        registerPieceTouch(*piece, i);
        // A chain that was under way when the last scene went carries on here, so its calls
        // must reach this scene, not the one that is gone.
        if (piece->deleteTenpura) piece->deleteTenpura = [this](int s) { deleteTenpura(s); };
        if (piece->nabeCapacityFukidashiUpdate)
            piece->nabeCapacityFukidashiUpdate = [this] { nabeCapacityFukidashiUpdate(); };
        // The auto-merge light that gathered it went with the last scene too: this scene does
        // its merges at once, or the gathered pieces would wait at the light for ever.
        if (piece->getStateFlg() == PieceState::FlightToAutoMerge ||
            piece->getStateFlg() == PieceState::AtAutoMerge)
            autoMergeEvent = 3;
        // Pieces in the pot show tenpuraB, those on the ring tenpuraA.
        if (piece->tenpuraB) piece->tenpuraB->setVisible(true);
        if (piece->tenpuraA) piece->tenpuraA->setVisible(false);
    }
}

void MainScene::adoptStockRing() {
    for (int k = 0; k < StatusManager::TENPURA_STOCK_NEXT_MAX; ++k) {
        auto* piece = dish ? dish->child<Tenpura>("nextTenpura" + std::to_string(k)) : nullptr;
        if (!piece) {
            Log::logError(kLogName, "the dish has no ring piece " + std::to_string(k));
            // The entry is emptied so that the null checks on the ring skip this place instead of
            // using a piece of an earlier dish.
            sm_->tenpuraStockNextVec[k].reset();
            continue;
        }
        // shared_from_this() joins the ownership the dish already has; a second shared_ptr made
        // from the raw pointer would delete the piece twice.
        sm_->tenpuraStockNextVec[k] = std::static_pointer_cast<Tenpura>(piece->shared_from_this());
        // Hidden means free, so the whole ring starts empty and is filled by the refill.
        piece->setVisible(false);
        if (piece->tenpuraA) piece->tenpuraA->setVisible(true);
        // The places lie six circle points apart: place 0 at 0, place 4 at 24.
        piece->setCirclePoint(6 * k);
    }
    useTenpuraStockNextIndex = 0;
    addTenpuraStockNextIndex = 0;
}

// Checks neither the stock nor whether the ring piece is visible; that is up to the caller. A
// missing ring piece fires level 1.
void MainScene::tenpuraStockAddTenpura() {
    auto& ring = sm_->tenpuraStockNextVec[useTenpuraStockNextIndex];
    addTenpura(ring ? ring->level : 1);
}

// Works in two ways. With a point the piece is set down there and costs nothing; without one it is
// fired from the ring, uses stock and counts as a shot. Returns the slot taken, or NO_SLOT.
int MainScene::addTenpura(int level, const rt::Point* point, bool randomEndPointFlg) {
    if (!sm_) return NO_SLOT;
    int slot = NO_SLOT;
    for (int i = 0; i < StatusManager::TENPURA_MAX && slot == NO_SLOT; ++i)
        if (!sm_->tenpuraVec[i]) slot = i;
    // A full pot returns before anything has changed, so the caller can keep its piece, as the
    // radish's give-back does.
    if (slot == NO_SLOT) return NO_SLOT;
    level = std::clamp(level, 1, StatusManager::TENPURA_LEVEL_MAX);
    auto piece = rt::make<Tenpura>();
    sm_->tenpuraVec[slot] = piece;
    // A slot can be free while its old label is still on stage, so the label is taken down before
    // its entry is overwritten.
    if (auto& old = sm_->tenpuraLevelHyoujiVec[slot]) {
        old->_delete();
        if (old->parent() == this) removeChild(old.get());
    }
    sm_->tenpuraLevelHyoujiVec[slot] = rt::make<LevelHyouji>();
    insertBelow(piece, layerTenpuraDummy);
    insertBelow(sm_->tenpuraLevelHyoujiVec[slot], layerTenpuraLevelHyoujiDummy);
    piece->level = level;
    if (point) {
        piece->setXY(point->x, point->y);
        if (piece->tenpuraA) piece->tenpuraA->setVisible(false);
        if (piece->tenpuraB) piece->tenpuraB->setVisible(true);
        if (randomEndPointFlg) piece->setPoint(getTenpuraPutPoint(), 2);
        piece->setMouseEnabled(true);
        piece->setMouseChildren(true);
    } else {
        const rt::Point end = getTenpuraPutPoint();
        const int u = useTenpuraStockNextIndex;
        // Runs downwards and wraps: 0, 4, 3, 2, 1, 0.
        if (--useTenpuraStockNextIndex < 0) useTenpuraStockNextIndex = 4;
        if (auto& ring = sm_->tenpuraStockNextVec[u]) {
            // The ring piece is positioned inside the dish, so its place goes through global
            // coordinates to become one in this scene.
            const rt::Point from = MyUtil::getGlobalPoint(ring.get());
            const rt::Point local = globalToLocal(from);
            piece->setXY(local.x, local.y);
            ring->setVisible(false);
        }
        piece->setPoint(end);
        // Shots under useVadAde or useAgeZanmai are free. Otherwise a stock of 1 drops to 0 here,
        // and the next line starts the full recovery interval.
        if (!useVadAde && !useAgeZanmai) --sm_->tenpuraStock;
        if (sm_->tenpuraStock <= 0) sm_->konaInterval = StatusManager::KONA_INTERVAL_MAX;
        ++sm_->vadAdeTicketHassyaScore;
        for (int n : {1, 2, 3}) sm_->addJissekiTassei(n, 1);
    }
    if (BitmapDataMaster* bm = main_ ? main_->bitmapDataMaster : nullptr)
        piece->changeBitmapData(bm->getTenpuraA(level), bm->getTenpuraB(level));
    ClipHelpers::setScale(piece.get(), 0.9);
    registerPieceTouch(*piece, slot);
    nabeCapacityFukidashiUpdate();
    tenpuraStockUpdate();
    return slot;
}

// Looks for a hidden or missing place from the current index upwards, wrapping after 4. With the
// index at 3, places 3 and 4 visible and 0 hidden, it returns 0. When every place is filled it
// still returns an index, so the caller must check visibility itself.
int MainScene::getAddTenpuraStockNextIndex() {
    for (int n = 0; n < StatusManager::TENPURA_STOCK_NEXT_MAX; ++n) {
        if (addTenpuraStockNextIndex >= 5) addTenpuraStockNextIndex = 0;
        auto& ring = sm_->tenpuraStockNextVec[addTenpuraStockNextIndex];
        if (!ring || !ring->visible()) break;
        ++addTenpuraStockNextIndex;
    }
    if (addTenpuraStockNextIndex >= 5) addTenpuraStockNextIndex = 0;
    return addTenpuraStockNextIndex;
}

int MainScene::addTenpuraStockNext(int level) {
    const int f = getAddTenpuraStockNextIndex();
    addTenpuraStockNextIndex = f + 1;
    auto& ring = sm_->tenpuraStockNextVec[f];
    if (ring && !ring->visible()) {
        // Drawn only once the place is known to be free, because the draw can use up
        // tenpuraBuyFlg.
        ring->level = getAddTenpuraStockNextLevel(level);
        if (BitmapDataMaster* bm = main_->bitmapDataMaster)
            ring->changeBitmapData(bm->getTenpuraA(ring->level), bm->getTenpuraB(ring->level));
        ring->tenpuraStockNextStart();
        nabeCapacityFukidashiUpdate();
        tenpuraStockUpdate();
    }
    return f;
}

// r is a roll from 1 to 100, t the highest level that can come out. With t = 4 and no ticket,
// rolls to 15 give level 4, to 40 level 3, to 70 level 2 and the rest level 1. minLevel counts
// only without a ticket and from t = 6 on.
int MainScene::stockLevelFor(int r, int t, int minLevel, bool ticket) {
    struct Band {
        int bound;
        int level;
    };
    // The first band whose bound reaches r wins, so the bounds are running totals and must be
    // listed in rising order.
    auto pick = [r](std::initializer_list<Band> bands, int rest) {
        for (const Band& b : bands)
            if (r <= b.bound) return b.level;
        return rest;
    };
    int level;
    if (t <= 1)
        level = 1;
    else if (!ticket && t == 2)
        level = pick({{25, 2}}, 1);
    else if (ticket && t == 2)
        level = pick({{50, 2}}, 1);
    else if (!ticket && t == 3)
        level = pick({{20, 3}, {50, 2}}, 1);
    else if (ticket && t == 3)
        level = pick({{30, 3}, {70, 2}}, 1);
    else if (!ticket && t == 4)
        level = pick({{15, 4}, {40, 3}, {70, 2}}, 1);
    else if (ticket && t == 4)
        level = pick({{30, 4}, {70, 3}, {90, 2}}, 1);
    else if (!ticket && t == 5)
        level = pick({{10, 5}, {30, 4}, {50, 3}, {80, 2}}, 1);
    else if (ticket && t == 5)
        level = pick({{30, 5}, {70, 4}, {90, 3}}, 2);
    else if (!ticket)
        level = pick({{5, t}, {15, t - 1}, {40, t - 2}, {70, t - 3}, {90, t - 4}}, minLevel);
    else
        level = pick({{30, t}, {70, t - 1}, {90, t - 2}}, t - 3);
    // Guards against a minLevel below 1; the bands themselves never go that low.
    return std::max(level, 1);
}

// A level of 1 or more is taken as given, and 0 asks for a draw. A purchase then yields the top
// level once, clearing its flag, before chance decides again.
int MainScene::getAddTenpuraStockNextLevel(int level) {
    if (level >= 1) return level;
    if (sm_->tenpuraBuyFlg) {
        sm_->tenpuraBuyFlg = false;
        return std::max(reshipiTenpuraMaxLevel, 1);
    }
    const int r = MyUtil::xGetRandom(1, 100);
    return stockLevelFor(r, reshipiTenpuraMaxLevel, reshipiTenpuraMinLevel,
                         sm_->boostTicketTime > 0);
}

void MainScene::stockRingPhase() {
    for (auto& ring : sm_->tenpuraStockNextVec)
        if (ring) ring->play_loop();
    // While any pot piece is in its flour dip the refill waits, though the ring has already been
    // stepped. Otherwise at most one place is filled per call.
    for (auto& p : sm_->tenpuraVec)
        if (p && p->getStateFlg() == PieceState::FlourDip) return;
    addTenpuraStockNext(0);
}

void MainScene::tenpuraStockNextReload() {
    for (auto& ring : sm_->tenpuraStockNextVec)
        if (ring) ring->setNextCirclePoint();
    main_->pro->setTenpuraReloadFlg(false);
}

// Pot pieces count even when hidden, pieces at the merge place only while visible. Three in the
// pot and one visible at the merge place make 4.
int MainScene::getTenpuraNum() const {
    if (!sm_) return 0;
    int n = 0;
    for (auto& p : sm_->tenpuraVec)
        if (p) ++n;
    for (auto& p : sm_->tenpuraMergePlaceVec)
        if (p && p->visible()) ++n;
    return n;
}

void MainScene::tenpuraStockUpdate() {
    if (!sm_) return;
    auto* meterMc = tenpuraStockMeter ? tenpuraStockMeter->child<rt::Clip>("mc") : nullptr;
    // The boost look is left alone while a celebration, the boost popup or the boost animation is
    // up; the number and the bar below are updated regardless.
    if (meterMc && !missionClearEnsyutsu && !gohoubiKakuninEnsyutsu &&
        !popups_.has<GohoubiUsePop>() && !boostKonaAnimation) {
        const bool boost = sm_->boostKonaTime > 0;
        meterMc->gotoAndStop(boost ? 2 : 1);
        if (auto* mark = meterMc->getChildByName("boostMC")) mark->setVisible(boost);
    }
    const int max = sm_->getTenpuraStockMax();
    const double fill = max > 0 ? std::min(1.0, static_cast<double>(sm_->tenpuraStock) / max) : 0;
    if (meterMc) {
        if (auto* t = meterMc->child<rt::TextField>("tenpuraStockText"))
            t->setText(std::to_string(sm_->tenpuraStock));
        if (auto* bar = meterMc->getChildByName("meter")) bar->setScaleY(std::max(0.0, fill));
    }
    auto* wait = dish ? dish->child<rt::Clip>("konaIntervalMC") : nullptr;
    rt::Clip* button = tenpuraStockKaifukuButton;
    if (sm_->tenpuraStock <= 0) {
        // True only until the dish and button show the empty state, so the button's animation is
        // not restarted by each further update.
        if ((dish && dish->currentFrame() == 1) || (button && !button->visible())) {
            if (dish) dish->gotoAndStop(2);
            if (wait) wait->setVisible(true);
            if (button) {
                button->setVisible(true);
                button->gotoAndPlay(2);
            }
            footerUpdate();
        }
        // Outside the switch above, so a boost that starts or ends while the stock is empty still
        // changes the button.
        if (auto* inner = button ? button->child<rt::Clip>("mc") : nullptr)
            inner->gotoAndStop(sm_->boostKonaTime > 0 ? 2 : 1);
    } else if ((dish && dish->currentFrame() == 2) || (button && button->visible())) {
        if (dish) dish->gotoAndStop(1);
        if (wait) wait->setVisible(false);
        if (button) {
            // The clips inside the button are stopped before it is hidden.
            Tutility::_stopAllMovieClips(button);
            button->setVisible(false);
        }
    }
    // The bowl shrinks with the stock but not below 0.4 until it is empty: half full gives 0.7,
    // full 1.0, empty 0.
    if (auto* bowl = dish ? dish->getChildByName("tenpuraStockBowl") : nullptr)
        ClipHelpers::setScale(bowl, sm_->tenpuraStock <= 0 ? 0 : fill * 0.6 + 0.4);
}

bool MainScene::isGachaStart() const {
    return gacha && gacha->isGachaStart();
}

// Without a radish the answer is true, so nothing waits for him.
bool MainScene::isZadizozirIdle() const {
    return !zadizozir || zadizozir->isIdle();
}
