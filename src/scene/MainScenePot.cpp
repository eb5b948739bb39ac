// The pot's geometry: put points, the put ring, hit boxes; stirring, the pull into the ring,
// separation and the depth sort; the merge places.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "clips/BoostTenkasuAnimation.h"
#include "clips/LevelHyouji.h"
#include "clips/Tenpura.h"
#include "clips/Zadizozir.h"
#include "scene/MainScene.h"
#include "scene/PieceLayering.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"

namespace {
constexpr int CX = MainScene::TENPURA_PLACE_CIRCLE_CENTER_X;
constexpr int CY = MainScene::TENPURA_PLACE_CIRCLE_CENTER_Y;
constexpr int R_IN = MainScene::TENPURA_PLACE_CIRCLE_IN_R;
constexpr int R_OUT = MainScene::TENPURA_PLACE_CIRCLE_OUT_R;
}  // namespace

// Draws points from the square around the outer circle and keeps the first one that lies on the
// ring, which spreads them evenly without any angle maths. The loop has no limit, so the ring must
// contain whole-number points.
rt::Point MainScene::getTenpuraPutPoint() const {
    for (;;) {
        rt::Point p{static_cast<double>(MyUtil::xGetRandom(CX - R_OUT, CX + R_OUT)),
                    static_cast<double>(MyUtil::xGetRandom(CY - R_OUT, CY + R_OUT))};
        if (isTenpuraPutPointState(p) == 0) return p;
    }
}

// 0 means on the ring, 1 beyond the outer circle, 2 inside the hole. Both edges belong to the
// ring.
int MainScene::isTenpuraPutPointState(rt::Point p) {
    // Fractions are cut off towards zero: offsets of 3.9 and -4.2 count as 3 and -4, giving d =
    // 25. Squared distances are compared, so no root is needed.
    const long long dx = static_cast<long long>(std::trunc(CX - p.x));
    const long long dy = static_cast<long long>(std::trunc(CY - p.y));
    const long long d = dx * dx + dy * dy;
    if (d > static_cast<long long>(R_OUT) * R_OUT) return 1;
    if (d >= static_cast<long long>(R_IN) * R_IN) return 0;
    return 2;
}

// The offset on each axis must be strictly below the factor times the hit area. If the area were
// 80 wide, factor 0.5 would accept 39.9, which is cut to 39, but not 40.
bool MainScene::hitBox(rt::Point a, rt::Point b, double factor) {
    const double dx = std::fabs(std::trunc(a.x - b.x));
    const double dy = std::fabs(std::trunc(a.y - b.y));
    return dx < factor * Tenpura::TENPURA_HIT_AREA_X && dy < factor * Tenpura::TENPURA_HIT_AREA_Y;
}

bool MainScene::tenpuraCollision(const rt::DisplayObject* a, const rt::DisplayObject* b) const {
    return a && b && hitBox(MyUtil::getGlobalPoint(a), MyUtil::getGlobalPoint(b), 0.5);
}

bool MainScene::tenpuraRensaCollision(const rt::DisplayObject* a,
                                      const rt::DisplayObject* b) const {
    return a && b && hitBox(MyUtil::getGlobalPoint(a), MyUtil::getGlobalPoint(b), 1.1);
}

bool MainScene::zadizozirCollision(const rt::DisplayObject* piece) const {
    // A hidden radish cannot be hit, even with a piece right on its place.
    return piece && zadizozir && zadizozir->visible() &&
           hitBox(MyUtil::getGlobalPoint(piece), MyUtil::getGlobalPoint(zadizozir), 0.5);
}

bool MainScene::boostTenkasuCollision(const rt::DisplayObject* piece) const {
    if (!piece || !boostTenkasuAnimation) return false;
    // The inner clip gives the position when there is one; otherwise the animation itself does.
    const rt::DisplayObject* target = boostTenkasuAnimation->mc;
    if (!target) target = boostTenkasuAnimation.get();
    return hitBox(MyUtil::getGlobalPoint(piece), MyUtil::getGlobalPoint(target), 0.5);
}

// Turns an idle piece about the pot's centre and keeps its distance from it. Pieces in other
// states stay where they are.
void MainScene::stirTenpura(Tenpura& piece) {
    if (piece.getStateFlg() != PieceState::Idle) return;
    const double dx = piece.x() - CX, dy = piece.y() - CY;
    const double r = std::sqrt(dx * dx + dy * dy);
    // The turn grows with the distance: at r = 200 it is 0.2 degrees a call, at r = 100 half that.
    // The piece at the exact centre does not move.
    double a = std::atan2(dy, dx) * RADIAN_TO_DEGREE + 0.001 * r;
    // Keeps the angle below 180, so 180.1 becomes -179.9, the same direction.
    if (a >= 180) a -= 360;
    piece.setXY(CX + r * std::cos(a / RADIAN_TO_DEGREE), CY + r * std::sin(a / RADIAN_TO_DEGREE));
}

// Eases one piece towards the ring, then nudges it apart from its neighbours. The slot must hold a
// piece, as it is dereferenced unchecked; potMovePhase tests that first.
void MainScene::pullAndSeparate(int slot) {
    Tenpura& p = *sm_->tenpuraVec[slot];
    double x = p.x(), y = p.y();
    switch (isTenpuraPutPointState({x, y})) {
        case 1:
            // Closes a tenth of the gap per call, each axis by itself. With the left edge at 100,
            // x = 50 moves to 55, then 59.5.
            if (x < CX - R_OUT)
                x += (CX - R_OUT - x) * 0.1;
            else if (x > CX + R_OUT)
                x -= (x - (CX + R_OUT)) * 0.1;
            if (y < CY - R_OUT)
                y += (CY - R_OUT - y) * 0.1;
            else if (y > CY + R_OUT)
                y -= (y - (CY + R_OUT)) * 0.1;
            break;
        case 2:
            // In the hole the piece is pushed away from the centre, again by a tenth. With CX -
            // R_IN at 100, x = 150 goes to 145. Exactly at CX the first branch wins, so the piece
            // goes left.
            if (x > CX - R_IN && x <= CX)
                x -= (x - (CX - R_IN)) * 0.1;
            else if (x >= CX && x < CX + R_IN)
                x += (CX + R_IN - x) * 0.1;
            if (y > CY - R_IN && y <= CY)
                y -= (y - (CY - R_IN)) * 0.1;
            else if (y >= CY && y < CY + R_IN)
                y += (CY + R_IN - y) * 0.1;
            break;
        default:
            break;
    }
    // Stored before the loop, so the separation starts from the pulled position.
    p.setXY(x, y);
    for (int j = 0; j < StatusManager::TENPURA_MAX; ++j) {
        Tenpura* q = sm_->tenpuraVec[j].get();
        if (!q || j == slot) continue;
        if (!hitBox({p.x(), p.y()}, {q->x(), q->y()}, 0.65)) continue;
        // On equal coordinates this piece goes the positive way and the other the negative, so two
        // pieces on the same spot still come apart.
        const double sx = p.x() >= q->x() ? 1 : -1;
        const double sy = p.y() >= q->y() ? 1 : -1;
        const rt::Point np{p.x() + sx, p.y() + sy};
        const rt::Point nq{q->x() - sx, q->y() - sy};
        // A step of one unit per axis is taken only if it ends on the ring, judged separately for
        // the two pieces. One may move while the other stays.
        if (isTenpuraPutPointState(np) == 0) p.setXY(np.x, np.y);
        if (isTenpuraPutPointState(nq) == 0) q->setXY(nq.x, nq.y);
    }
}

void MainScene::potMovePhase() {
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i)
        if (auto& p = sm_->tenpuraVec[i]; p && p->getStateFlg() == PieceState::Idle)
            pullAndSeparate(i);
    tenpuraLayerChange();
}

void MainScene::tenpuraLayerChange() {
    // Every piece's place among the children, from one walk of them.
    std::vector<std::pair<const rt::DisplayObject*, int>> slotOf;
    // Pieces that are not direct children of the scene have no place to sort and are left out.
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i)
        if (const Tenpura* p = sm_->tenpuraVec[i].get(); p && p->parent() == this)
            slotOf.emplace_back(p, i);
    // Sorted by address for the binary search below. Slot 0 is the smallest possible partner, so
    // lower_bound lands on the first entry for that child.
    std::sort(slotOf.begin(), slotOf.end());
    std::vector<PieceLayering::Piece> pieces(StatusManager::TENPURA_MAX);
    int marker = -1;
    const auto& kids = children();
    for (int k = 0; k < static_cast<int>(kids.size()); ++k) {
        const rt::DisplayObject* o = kids[k].get();
        if (o == layerTenpuraDummy && marker < 0) marker = k;
        auto it = std::lower_bound(slotOf.begin(), slotOf.end(), std::make_pair(o, 0));
        for (; it != slotOf.end() && it->first == o; ++it) pieces[it->second].place = k;
    }
    // Idle pieces shown behind the marker take part.
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        const Tenpura* p = sm_->tenpuraVec[i].get();
        PieceLayering::Piece& piece = pieces[i];
        // The place is tested first because an empty slot still has -1 there, and p may be null in
        // that case.
        if (piece.place < 0 || !p->visible() || p->getStateFlg() != PieceState::Idle ||
            (marker >= 0 && piece.place >= marker)) {
            piece.place = -1;
            continue;
        }
        piece.y = p->y();
    }
    // Only the pieces whose place changed move; their places are shared out among them.
    const std::vector<int> to = PieceLayering::pass(pieces);
    // Gathered before anything is written, since the places are swapped: if pieces at 4 and 9
    // change over, writing at once would overwrite one before it was read. The copied pointers
    // also keep both alive meanwhile.
    std::vector<std::pair<int, rt::DisplayObjectPtr>> moves;
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i)
        if (to[i] >= 0 && to[i] != pieces[i].place)
            moves.emplace_back(to[i], kids[pieces[i].place]);
    for (auto& [at, piece] : moves) children_[at] = std::move(piece);
}

// Connects the scene's named merge-place pieces and labels to the game state and restores their
// saved levels. A place without a piece gets a null reference, which the other methods check for.
void MainScene::adoptMergePlaces() {
    BitmapDataMaster* bm = main_->bitmapDataMaster;
    for (int k = 0; k < StatusManager::TENPURA_MERGE_PLACE_MAX; ++k) {
        const std::string n = std::to_string(k);
        auto* piece = child<Tenpura>("tenpuraMergePlace" + n);
        auto* label = child<LevelHyouji>("tenpuraMergePlaceLevelHyouji" + n);
        sm_->tenpuraMergePlaceVec[k] =
            piece ? std::static_pointer_cast<Tenpura>(piece->shared_from_this()) : nullptr;
        sm_->tenpuraMergePlaceLevelHyoujiVec[k] =
            label ? std::static_pointer_cast<LevelHyouji>(label->shared_from_this()) : nullptr;
        if (!piece) continue;
        const int level = sm_->tenpuraMergePlaceLevels[k];
        piece->setMergePlaceFlg(true);
        piece->level = level;
        // A level of 0 hides the piece but keeps it linked, ready for a later merge.
        piece->setVisible(level > 0);
        if (bm && level > 0)
            piece->changeBitmapData(bm->getTenpuraA(level), bm->getTenpuraB(level));
        piece->setScaleX(0.9);
        piece->setScaleY(0.9);
        piece->setMouseEnabled(true);
        piece->setMouseChildren(true);
        // Touches are registered from 100 upwards here: place 2 becomes 102.
        registerPieceTouch(*piece, 100 + k);
        if (piece->tenpuraA) piece->tenpuraA->setVisible(false);
        if (piece->tenpuraB) piece->tenpuraB->setVisible(true);
    }
}

// Steps the merge pieces and lets their labels follow them. A label shows only while its piece is
// visible and the level display is on, and its position and level are refreshed just then.
void MainScene::mergePlacePhase() {
    for (int k = 0; k < StatusManager::TENPURA_MERGE_PLACE_MAX; ++k) {
        Tenpura* piece = sm_->tenpuraMergePlaceVec[k].get();
        if (!piece) continue;
        piece->play_loop();
        if (LevelHyouji* label = sm_->tenpuraMergePlaceLevelHyoujiVec[k].get()) {
            const bool on = piece->visible() && sm_->tenpuraLevelHyoujiFlg > 0;
            label->setVisible(on);
            if (on) {
                label->setXY(piece->x(), piece->y() + 30);
                setLevelHyouji(*piece, *label);
            }
        }
    }
    if (main_->pro && main_->pro->getTenpuraReloadFlg()) tenpuraStockNextReload();
}
