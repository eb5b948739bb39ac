// The slot machine in the real game: its two symbol tables and the re-roll of the dress-up
// symbol, seeded spins against the tables, a spin from the tap to the prizes (reels stopping left
// to right, items granted at once, a piece handed to the pot), the pot-full lock, the meter and
// the slot popup.
#include <map>

#include "ads/AdManager.h"
#include "screens/GachaDougaPop.h"
#include "screens/GachaPop.h"
#include "support/ToysFixture.h"

namespace {
class ClipsSlotTest : public ToysFixture {
  protected:
    void SetUp() override {
        ToysFixture::SetUp();
        step(6);
        place({});
    }
    // A fixed run of draws for the scene's draw.
    static MainScene::RandomRange draws(std::vector<int> values) {
        auto queue = std::make_shared<std::vector<int>>(std::move(values));
        auto next = std::make_shared<std::size_t>(0);
        return [queue, next](int, int) { return (*queue)[(*next)++ % queue->size()]; };
    }
    void ownGachaKisekae(int count) {
        for (int d = 1; d <= 9; ++d) {
            const auto k = MainScene::gachaKisekaeFor(d);
            int& entry = k.layer == 1   ? sm()->kisekaeItems1[k.no]
                         : k.layer == 2 ? sm()->kisekaeItems2[k.no]
                                        : sm()->kisekaeItems3[k.no];
            entry = d <= count ? 1 : 0;
        }
    }
    int ownedGachaKisekae() {
        int n = 0;
        for (int d = 1; d <= 9; ++d) {
            const auto k = MainScene::gachaKisekaeFor(d);
            n += (k.layer == 1   ? sm()->kisekaeItems1[k.no]
                  : k.layer == 2 ? sm()->kisekaeItems2[k.no]
                                 : sm()->kisekaeItems3[k.no]) > 0;
        }
        return n;
    }
    void tapSlot() {
        stagewalk::tap(slot()->dummy);
        step(2);
    }
};

TEST_F(ClipsSlotTest, TheTablesMapEveryDrawToItsSymbol) {
    // How many of the draws 1 to 100 land on each symbol.
    struct Table {
        const char* name;
        std::function<int(int)> symbol;
        std::map<int, int> counts;
    } const tables[] = {
        {"normal",
         [](int r) { return MainScene::gachaSymbolFor(r, 1); },
         {{1, 4}, {2, 5}, {3, 5}, {4, 8}, {5, 10}, {7, 68}}},
        {"lucky",
         [](int r) { return MainScene::gachaSymbolFor(r, 2); },
         {{1, 15}, {2, 20}, {3, 20}, {4, 43}, {6, 2}}},
        {"re-roll of a 6", MainScene::gachaRerollSymbolFor, {{1, 15}, {2, 25}, {3, 25}, {4, 35}}},
    };
    for (const Table& t : tables) {
        std::map<int, int> counts;
        for (int r = 1; r <= 100; ++r) ++counts[t.symbol(r)];
        EXPECT_EQ(counts, t.counts) << t.name;
    }
    // The nine slot-only dress-up items, three sets over the three layers.
    const MainScene::GachaKisekae expected[] = {{1, 58}, {1, 59}, {1, 60}, {2, 58}, {2, 59},
                                                {2, 60}, {3, 34}, {3, 35}, {3, 36}};
    for (int d = 1; d <= 9; ++d) {
        EXPECT_EQ(MainScene::gachaKisekaeFor(d).layer, expected[d - 1].layer);
        EXPECT_EQ(MainScene::gachaKisekaeFor(d).no, expected[d - 1].no);
    }
}

TEST_F(ClipsSlotTest, SeededSpinsComeOutAtTheTablesOdds) {
    constexpr int kSpins = 2000;
    for (int flg : {1, 2}) {
        SCOPED_TRACE(flg == 1 ? "normal" : "lucky");
        ownGachaKisekae(0);
        std::map<int, int> seen;
        for (int spin = 0; spin < kSpins; ++spin) {
            // Every dress-up item is given back, so a 6 always wins one.
            if (ownedGachaKisekae() == 9) ownGachaKisekae(0);
            for (int s : scene()->gachaDraw(flg)) ++seen[s];
        }
        const std::map<int, double> odds =
            flg == 1
                ? std::map<int, double>{{1, .04}, {2, .05}, {3, .05}, {4, .08}, {5, .10}, {7, .68}}
                : std::map<int, double>{{1, .15}, {2, .20}, {3, .20}, {4, .43}, {6, .02}};
        for (const auto& [symbol, p] : odds) {
            const double n = 3.0 * kSpins;
            const double tolerance = 4 * std::sqrt(n * p * (1 - p));
            EXPECT_NEAR(seen[symbol], n * p, tolerance) << "symbol " << symbol;
        }
        for (int s = 1; s <= 7; ++s) {
            if (!odds.count(s)) {
                EXPECT_EQ(seen[s], 0) << "never " << s;
            }
        }
    }
    // With all nine owned, every 6 is drawn again into 1 to 4 by the re-roll's table.
    ownGachaKisekae(9);
    EXPECT_EQ(scene()->gachaDraw(2, draws({99, 100, 100, 15, 16, 65})),
              (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(scene()->gachaDraw(2, draws({100, 99, 99, 66, 41, 40})),
              (std::array<int, 3>{4, 3, 2}));
}

TEST_F(ClipsSlotTest, TheDrawGrantsItemsAndTheDressUpItemsNotYetOwned) {
    sm()->itemVec = {};
    // Eight of the nine owned: reel 1's 6 wins the last one; reel 3's 6 is drawn again as a 2.
    ownGachaKisekae(8);
    const std::array<int, 3> symbols =
        scene()->gachaDraw(2, draws({99, 60, 100, /* dress-up draws */ 9, /* re-roll */ 30}));
    EXPECT_EQ(symbols, (std::array<int, 3>{6, 4, 2}));
    EXPECT_EQ(ownedGachaKisekae(), 9);
    EXPECT_EQ(sm()->kisekaeItems3[36], 1) << "owned, not worn";
    EXPECT_EQ(sm()->kisekaeItems3NoticeFlg[36], 1) << "marked new";
    EXPECT_EQ(sm()->itemVec[4], 1);
    EXPECT_EQ(sm()->itemVec[2], 1);
    for (int n : {21, 22, 23}) EXPECT_EQ(sm()->jissekiTassei[n], 1) << n;
    // A normal spin: the items at once, the piece later; capped at 99.
    sm()->itemVec[1] = 99;
    EXPECT_EQ(scene()->gachaDraw(1, draws({1, 30, 50})), (std::array<int, 3>{1, 5, 7}));
    EXPECT_EQ(sm()->itemVec[1], 99);
    EXPECT_EQ(sm()->itemVec[5], 1);
    for (int n : {15, 16, 17}) EXPECT_EQ(sm()->jissekiTassei[n], 1) << n;
}

TEST_F(ClipsSlotTest, ASpinStopsTheReelsLeftToRightAndPaysItsPrizes) {
    sm()->reshipiPageNo = 8;
    sm()->gachaFlg = 1;
    sm()->gachaInterval = 0;
    const double gacha2 = played("se_gacha2");
    // The first tap spins; the symbols come from the game's seeded draw.
    tapSlot();
    ASSERT_EQ(slot()->getItemVec.size(), 3u);
    EXPECT_GT(played("se_gacha2"), gacha2);
    EXPECT_EQ(sm()->gachaFlg, 0);
    EXPECT_EQ(sm()->gachaInterval, StatusManager::GACHA_INTERVAL_MAX) << "the wait starts at once";
    EXPECT_TRUE(slot()->isGachaStart());
    // The dish is shut while the slot spins.
    const int pot = scene()->getTenpuraNum();
    tap(320, 924);
    step(2);
    EXPECT_EQ(scene()->getTenpuraNum(), pot);
    // Each reel stops on its symbol's frame, left to right, at least 12 frames apart.
    int stopped[3] = {0, 0, 0};
    bool midSpin = false;
    for (int f = 1; f <= 200 && !stopped[2]; ++f) {
        step();
        for (int i = 0; i < 3; ++i)
            if (!stopped[i] && !slot()->laneVec[i]->isPlaying() && slot()->sw->currentFrame() > 1 &&
                (i == 0   ? slot()->lane1StopFlg
                 : i == 1 ? slot()->lane2StopFlg
                          : slot()->lane3StopFlg))
                stopped[i] = f;
        if (stopped[0] && f == stopped[0] + 5 && !midSpin) {
            shootStage("slot_mid_spin");
            midSpin = true;
        }
    }
    ASSERT_TRUE(stopped[0] && stopped[1] && stopped[2]);
    EXPECT_GE(stopped[1] - stopped[0], Gacha::LANE_STOP_INTERVAL);
    EXPECT_GE(stopped[2] - stopped[1], Gacha::LANE_STOP_INTERVAL);
    for (int i = 0; i < 3; ++i) {
        const int symbol = slot()->getItemVec[i];
        EXPECT_EQ(slot()->laneVec[i]->currentFrame(), Gacha::LANE_ITEM_TAIOU_FRAME[symbol]);
        EXPECT_EQ(slot()->keihin(i)->currentFrame(), Gacha::KEIHIN_FRAME[symbol]);
        EXPECT_TRUE(slot()->keihinMC(i)->visible()) << "the prizes come up";
    }
    step(20);
    shootStage("slot_prizes");
    // Piece prizes reach the pot at their clip's frame 50; item prizes fly off.
    const int pieces = static_cast<int>(
        std::count(slot()->getItemVec.begin(), slot()->getItemVec.end(), Gacha::SYMBOL_TENPURA));
    ASSERT_GT(stepUntil([&] { return !slot()->isGachaStart(); }, 200), 0);
    EXPECT_EQ(scene()->getTenpuraNum(), pot + pieces);
    for (auto& p : sm()->tenpuraVec)
        if (p) {
            EXPECT_GE(p->level, 3);
            EXPECT_LE(p->level, 8);
        }
    // The meter shows the wait left at the next refresh, the look normal again.
    ASSERT_GT(stepUntil([&] { return slot()->meterWaku->visible(); }, 40), 0);
    EXPECT_TRUE(slot()->junbi->visible());
    EXPECT_NEAR(stagewalk::find(slot()->meterWaku, "meter")->scaleY(), sm()->gachaInterval / 300.0,
                1e-9);
    // A tap while cooling down opens the slot popup, with its spin button disabled.
    tapSlot();
    ASSERT_TRUE(scene()->popups().has<GachaPop>());
}

TEST_F(ClipsSlotTest, AFullPotLocksTheSlotAndATapThenDoesNothing) {
    struct Case {
        int pieces;
        bool locked;
        const char* fewer;
    } const cases[] = {{22, false, ""}, {23, true, "1"}, {25, true, "3"}};
    sm()->gachaInterval = 0;
    slot()->meterUpdate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        place({});
        fillPot(c.pieces);
        step();
        EXPECT_EQ(slot()->nabeFull->visible(), c.locked);
        if (c.locked) {
            EXPECT_EQ(textOf(slot(), "mc/nabeFull/nabeFullText"),
                      std::string("天ぷらが入らないヨ\r") + c.fewer + "コ減らしてネ");
        }
        sm()->gachaFlg = 1;
        tapSlot();
        EXPECT_EQ(sm()->gachaFlg, c.locked ? 1 : 0) << "a locked slot does not spin";
        ASSERT_GT(stepUntil([&] { return !slot()->isGachaStart(); }, 300), 0);
        sm()->gachaInterval = 0;
        slot()->meterUpdate();
    }
    // While the slot cools down its label shows and the lock does not.
    sm()->gachaInterval = 100;
    slot()->meterUpdate();
    step();
    EXPECT_TRUE(slot()->junbi->visible());
    EXPECT_FALSE(slot()->nabeFull->visible());
}

TEST_F(ClipsSlotTest, TheSlotPopupShowsTheWaitAndLeadsToTheSpinOffer) {
    struct Wait {
        int interval;
        bool meter;
        const char* time;
    } const waits[] = {{300, true, "05:00"}, {1, true, "00:01"}, {0, false, ""}};
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.interval);
        sm()->gachaInterval = w.interval;
        scene()->keikaFrame = 0;  // the next second comes after the checks
        tapSlot();
        step(10);
        GachaPop* pop = scene()->popups().get<GachaPop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_FALSE(ad()->isShownFooter()) << "the footer goes while it is open";
        rt::DisplayObject* meter = stagewalk::find(pop->mc, "meterWaku");
        EXPECT_EQ(meter->visible(), w.meter);
        EXPECT_EQ(stagewalk::find(pop->mc, "fukidashi")->visible(), !w.meter);
        EXPECT_EQ(pop->control("mawasuButton")->currentFrame(), w.meter ? 2 : 1);
        EXPECT_EQ(pop->control("mawasuButton")->mouseEnabled(), !w.meter);
        if (w.meter) {
            EXPECT_EQ(textOf(meter, "gachaIntervalText"), w.time);
            EXPECT_DOUBLE_EQ(stagewalk::find(meter, "meter")->scaleX(), w.interval / 300.0);
        }
        EXPECT_NE(textOf(pop->mc, "tenpuraText").find("天ぷらレシピから1コゲット"),
                  std::string::npos);
        if (w.interval == 300) shootStage("popup_gacha_waiting");
        if (w.interval > 0) {
            tapControl(*pop, "closeButton");
            EXPECT_TRUE(ad()->isShownFooter()) << "and comes back as it closes";
            ASSERT_GT(stepUntil([&] { return !scene()->popups().has<GachaPop>(); }), 0);
            continue;
        }
        // Ready: the spin leads to the offer; a plain spin closes both and waits for the tap.
        tapControl(*pop, "mawasuButton");
        step(11);
        GachaDougaPop* offer = scene()->popups().get<GachaDougaPop>();
        ASSERT_NE(offer, nullptr);
        tapControl(*offer, "mawasuButton");
        EXPECT_EQ(sm()->gachaFlg, 1);
        EXPECT_GE(pop->currentFrame(), Popup::CLOSE_FROM);
        EXPECT_TRUE(ad()->isShownFooter());
        ASSERT_GT(stepUntil([&] {
                      return !scene()->popups().has<GachaPop>() &&
                             !scene()->popups().has<GachaDougaPop>();
                  }),
                  0);
        ASSERT_GT(stepUntil([&] { return slot()->tapMC->visible(); }, 40), 0) << "the tap hint";
    }
}

}  // namespace
