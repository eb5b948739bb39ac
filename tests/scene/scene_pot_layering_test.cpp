// The pot's drawing order of its idle pieces: the one pass over the scene's children gives
// exactly the order that the pairwise comparison of every piece with every other one gives, in
// random pots (ties in height, pieces busy, hidden, out of the scene or in front of the layer
// marker, the order shuffled beforehand).
#include <random>
#include <vector>

#include "support/MainSceneFixture.h"

namespace {

// The pairwise order as the pot first had it: each piece against every other one (the other
// from slot 1 on), the first one's place read once, the two swapped on the scene.
void pairwiseOrder(MainScene& s, StatusManager& sm) {
    const int marker = s.layerTenpuraDummy ? s.getChildIndex(s.layerTenpuraDummy) : -1;
    auto takesPart = [&](const Tenpura* p) {
        if (!p || !p->visible() || p->parent() != &s || p->getStateFlg() != PieceState::Idle)
            return false;
        return marker < 0 || s.getChildIndex(p) < marker;
    };
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        Tenpura* a = sm.tenpuraVec[i].get();
        if (!takesPart(a)) continue;
        const int li = s.getChildIndex(a);
        for (int j = 1; j < StatusManager::TENPURA_MAX; ++j) {
            Tenpura* b = sm.tenpuraVec[j].get();
            if (j == i || !takesPart(b)) continue;
            const int lj = s.getChildIndex(b);
            if ((li < lj && a->y() < b->y()) || (li > lj && a->y() > b->y())) s.swapChildren(a, b);
        }
    }
}

std::vector<rt::DisplayObject*> order(const rt::Container& c) {
    std::vector<rt::DisplayObject*> out;
    for (const auto& ch : c.children()) out.push_back(ch.get());
    return out;
}

void restore(rt::Container& c, const std::vector<rt::DisplayObject*>& was) {
    for (int k = 0; k < static_cast<int>(was.size()); ++k) c.setChildIndex(was[k], k);
}

}  // namespace

class ScenePotLayeringTest : public MainSceneFixture {};

TEST_F(ScenePotLayeringTest, OnePassGivesThePairwiseOrderInRandomPots) {
    MainScene& s = *scene();
    StatusManager& sm = *this->sm();
    std::mt19937 rng(3);
    auto below = [&](int n) { return static_cast<int>(rng() % unsigned(n)); };
    int moved = 0;
    for (int round = 0; round < 300; ++round) {
        for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) dropSlot(i);
        const int n = 1 + below(StatusManager::TENPURA_MAX);
        for (int k = 0; k < n; ++k) {
            // Heights from a few rows (ties) or anywhere in the ring.
            const double y = below(2) ? 400 + 20 * below(6) : 330 + below(450);
            const rt::Point p{120.0 + below(400), y};
            const int slot = s.addTenpura(1 + below(8), &p);
            if (slot == MainScene::NO_SLOT) continue;
            Tenpura* piece = sm.tenpuraVec[slot].get();
            piece->setXY(p.x, p.y);
            switch (below(12)) {
                case 0:
                    piece->setVisible(false);
                    break;
                case 1:
                    piece->setStateFlg(PieceState::Scatter);
                    break;
                case 2:
                    s.removeChild(piece);
                    break;
                case 3:
                    s.setChildIndex(piece, s.numChildren() - 1);
                    break;  // over the marker
                default:
                    break;
            }
        }
        // A shuffled order of the pieces among themselves.
        std::vector<Tenpura*> inScene;
        for (auto& p : sm.tenpuraVec)
            if (p && p->parent() == &s) inScene.push_back(p.get());
        for (int k = 0; k < 2 * static_cast<int>(inScene.size()); ++k)
            s.swapChildren(inScene[below(int(inScene.size()))],
                           inScene[below(int(inScene.size()))]);

        const std::vector<rt::DisplayObject*> before = order(s);
        pairwiseOrder(s, sm);
        const std::vector<rt::DisplayObject*> expected = order(s);
        restore(s, before);
        ASSERT_EQ(order(s), before);
        s.tenpuraLayerChange();
        ASSERT_EQ(order(s), expected) << "round " << round << " with " << n << " pieces";
        moved += expected != before;
    }
    // The rounds reorder pieces, most of them.
    EXPECT_GT(moved, 200);
}
