// The radish mascot in the real game: the pieces he takes and refuses, his gift count and
// present bubble, the give-back (and a pot that fills meanwhile), his taps, his dress-up layers
// and the special oil he pours.
#include "clips/Tenpura.h"
#include "clips/UseOil.h"
#include "state/BitmapDataMaster.h"
#include "support/ToysFixture.h"

namespace {
// Plays with the scene's own mascot: pieces are dragged onto him, his buttons are tapped, and the
// results are read from sm() and from his body's frame. giveRadish makes one gift and untilIdle
// waits for its animation to end. The state mostly changes at the drop or the tap while his look
// follows later, so many tests check once before and once after untilIdle.
class ClipsRadishTest : public ToysFixture {
  protected:
    // Begins with no pieces placed, so the piece counts below come only from what a test puts in.
    void SetUp() override {
        ToysFixture::SetUp();
        step(6);
        place({});
    }
    // A pot piece of a level carried onto the radish and dropped.
    Tenpura* giveRadish(int level) {
        // The returned pointer is meant for a refused piece, which stays in the pot; once he has
        // taken the piece it has left its slot, so do not read through it.
        auto pieces = place({{level, {320, 640}}});
        dragPiece(*pieces[0], stageOf(radish()));
        return pieces[0];
    }
    void untilIdle() {
        ASSERT_GT(stepUntil([&] { return radish()->isIdle(); }), 0);
    }
};

TEST_F(ClipsRadishTest, HeTakesPiecesBelowTheRecordAndOfTheTopLevelAndRefusesTheRest) {
    // With record 12 he takes what lies below 12 and refuses 12 itself and 13. Level 200 is the
    // exception: he takes it far above the record and also when it equals the record.
    struct Case {
        int record, level;
        bool takes;
    } const cases[] = {{12, 11, true},  {12, 1, true},   {12, 12, false},
                       {12, 13, false}, {12, 200, true}, {200, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with record " + std::to_string(c.record));
        // The last case may have left him in the middle of a move, and he can refuse a drop while
        // he is busy.
        untilIdle();
        sm()->tenpuraMaxLevel = c.record;
        // The state carries over from case to case, so each case compares with the values read
        // just before its gift.
        const int gifts = sm()->gomiNum, held = sm()->zadizozirTenpuraLevel;
        const int records = sm()->jissekiTassei[33];
        const double gomi = played("se_gomi");
        Tenpura* piece = giveRadish(c.level);
        if (c.takes) {
            EXPECT_EQ(scene()->getTenpuraNum(), 0) << "the piece left the pot";
            EXPECT_EQ(sm()->gomiNum, gifts + 1);
            // The new level is stored at the drop, while his hand goes on showing the old one
            // until the fall has played out.
            EXPECT_EQ(sm()->zadizozirTenpuraLevel, c.level);
            EXPECT_GT(played("se_gomi"), gomi);
            EXPECT_EQ(sm()->jissekiTassei[33], records + 1);
            EXPECT_TRUE(radish()->cancelButton->visible());
            // While the new one falls in his hand still shows the one he held before.
            EXPECT_GE(radish()->bodyFrame(), Zadizozir::GOMI_FROM);
            EXPECT_EQ(radish()->heldTenpura->level, held);
            untilIdle();
            EXPECT_EQ(radish()->heldTenpura->level, c.level);
            EXPECT_DOUBLE_EQ(radish()->heldTenpura->scaleX(), Zadizozir::HELD_SCALE);
        } else {
            EXPECT_EQ(scene()->getTenpuraNum(), 1) << "the piece stays in the pot";
            EXPECT_TRUE(piece->visible());
            EXPECT_EQ(sm()->gomiNum, gifts);
            EXPECT_EQ(sm()->zadizozirTenpuraLevel, held);
            EXPECT_TRUE(radish()->watasenaiMC->visible()) << "the refusal sign";
            EXPECT_GE(radish()->watasenaiMC->currentFrame(), 2);
            // It lies where the copy was dropped, on him (and starts its drift into the pot).
            EXPECT_LT(std::abs(stageOf(piece).x - stageOf(radish()).x), 10);
        }
    }
}

TEST_F(ClipsRadishTest, TwentyGiftsBringTheBubbleAndItsPresentEmptiesTheCount) {
    sm()->tenpuraMaxLevel = 10;
    sm()->gomiNum = 19;
    // Writing gomiNum directly does not refresh the bubble, so the update is asked for here; 19 is
    // one short of showing it.
    radish()->fukidashiUpdate();
    EXPECT_FALSE(radish()->fukidashiButton->visible());
    giveRadish(3);
    EXPECT_EQ(sm()->gomiNum, 20);
    EXPECT_TRUE(radish()->fukidashiButton->visible());
    // Giving the last one back takes it off the count again.
    untilIdle();
    stagewalk::tap(stagewalk::find(radish(), "cancelButton/dummy"));
    step(2);
    // Asking the piece back undoes the gift, 20 to 19, and that hides the bubble too.
    EXPECT_EQ(sm()->gomiNum, 19);
    EXPECT_FALSE(radish()->fukidashiButton->visible());
    untilIdle();
    // Another gift brings the count back to 20, so that there is a present to take.
    giveRadish(4);
    untilIdle();
    // The present: one item more, the count back to 0, the bubble gone.
    int items = 0;
    // Which item he gives is not fixed, so all counts are added up before and after. Item numbers
    // start at 1.
    for (int i = 1; i <= StatusManager::ITEM_MAX; ++i) items += sm()->itemVec[i];
    stagewalk::tap(stagewalk::find(radish(), "fukidashiButton/dummy"));
    step(2);
    int after = 0;
    for (int i = 1; i <= StatusManager::ITEM_MAX; ++i) after += sm()->itemVec[i];
    EXPECT_EQ(after, items + 1);
    EXPECT_EQ(sm()->itemVec[StatusManager::ITEM_TYPE_AUTO_MERGE_LIGHT], 0) << "never a present";
    EXPECT_EQ(sm()->gomiNum, 0);
    EXPECT_FALSE(radish()->fukidashiButton->visible());
    // The count stops at 99.
    sm()->gomiNum = 99;
    giveRadish(2);
    EXPECT_EQ(sm()->gomiNum, 99);
}

TEST_F(ClipsRadishTest, HeGivesTheLastPieceBackIntoThePotAtFrame163) {
    sm()->tenpuraMaxLevel = 10;
    giveRadish(6);
    untilIdle();
    rt::DisplayObject* button = stagewalk::find(radish(), "cancelButton/dummy");
    stagewalk::tap(button);
    step(2);
    // The tap starts the give-back animation, and the piece itself leaves only at
    // CANCEL_CALLBACK_FRAME; what follows tests the time in between.
    EXPECT_GE(radish()->bodyFrame(), Zadizozir::CANCEL_FROM);
    EXPECT_FALSE(radish()->cancelButton->visible());
    EXPECT_EQ(sm()->jissekiTassei[70], 1);
    // A drop on him before the piece has left his hand is refused.
    Tenpura* other = place({{3, {320, 700}}})[0];
    dragPiece(*other, stageOf(radish()), 1);
    // Makes sure that the drop came early enough, as otherwise the refusal below would not be
    // about the piece still in his hand.
    ASSERT_LT(radish()->bodyFrame(), Zadizozir::CANCEL_CALLBACK_FRAME);
    EXPECT_TRUE(other->visible());
    EXPECT_EQ(sm()->zadizozirTenpuraLevel, 6);
    EXPECT_TRUE(radish()->watasenaiMC->visible());
    rt::Point leaving;
    ASSERT_GT(stepUntil([&] {
                  // Keeps the last position seen before the callback frame, because on that frame
                  // the piece is already in the pot and the hand has been reset.
                  if (radish()->bodyFrame() < Zadizozir::CANCEL_CALLBACK_FRAME)
                      leaving = stageOf(radish()->tenpuraB);
                  return radish()->bodyFrame() == Zadizozir::CANCEL_CALLBACK_FRAME;
              }),
              0);
    EXPECT_EQ(sm()->zadizozirTenpuraLevel, 0) << "his hand is empty";
    // Back from HELD_SCALE to the plain size, as nothing is held any more.
    EXPECT_DOUBLE_EQ(radish()->heldTenpura->scaleX(), 1);
    Tenpura* back = nullptr;
    // The other piece in the pot has level 3, so level 6 can only be the one handed back.
    for (auto& p : sm()->tenpuraVec)
        if (p && p->level == 6) back = p.get();
    ASSERT_NE(back, nullptr) << "the piece is back in the pot";
    const rt::Point at = stageOf(back);
    // Across, the piece always comes back at the centre of the pot; only its height is taken from
    // his hand.
    EXPECT_DOUBLE_EQ(at.x, MainScene::TENPURA_PLACE_CIRCLE_CENTER_X);
    // Where the handed-back piece was as it left his hand (a frame's move at most away).
    EXPECT_NEAR(at.y, leaving.y, 20);
    EXPECT_TRUE(back->visible());
    EXPECT_TRUE(back->mouseEnabled()) << "touchable at once";
}

TEST_F(ClipsRadishTest, AFullPotKeepsHisPieceAndHisButton) {
    sm()->tenpuraMaxLevel = 10;
    giveRadish(5);
    untilIdle();
    // A full pot: the button does nothing, without a sound.
    fillPot(StatusManager::TENPURA_MAX);
    // The sound count is read before the tap, so an equal count afterwards means that the tap
    // stayed silent.
    const double button = played("se_button");
    stagewalk::tap(stagewalk::find(radish(), "cancelButton/dummy"));
    step(2);
    EXPECT_TRUE(radish()->isIdle());
    EXPECT_TRUE(radish()->cancelButton->visible());
    EXPECT_EQ(played("se_button"), button);
    // Room again, asked back, and the pot fills up before the piece leaves his hand.
    dropSlot(0);
    // Read while he still holds the piece. The tap takes one off, and the failed return must put
    // it back, so the end compares with this same number.
    const int gifts = sm()->gomiNum;
    stagewalk::tap(stagewalk::find(radish(), "cancelButton/dummy"));
    step(2);
    ASSERT_EQ(sm()->gomiNum, gifts - 1);
    // The tap was accepted with one slot free; filling the pot now leaves no room when the
    // callback frame comes, so the room has to be looked at a second time there.
    fillPot(StatusManager::TENPURA_MAX);
    ASSERT_GT(stepUntil([&] { return radish()->bodyFrame() > Zadizozir::CANCEL_CALLBACK_FRAME; }),
              0);
    EXPECT_EQ(sm()->zadizozirTenpuraLevel, 5) << "he keeps it";
    EXPECT_EQ(sm()->gomiNum, gifts) << "the gift still counts";
    EXPECT_TRUE(radish()->cancelButton->visible()) << "and can be asked back again";
    // Level 5 appears nowhere in the pot, so the piece he keeps was not also put back as a copy.
    EXPECT_EQ(levelCount(5), 0);
    untilIdle();
    EXPECT_EQ(radish()->heldTenpura->level, 5);
}

TEST_F(ClipsRadishTest, ATapSquashesHimOrNowAndThenMakesHimAngry) {
    using R = Zadizozir::TapReaction;
    // Both edges of each band: 1 to 5, 6 to 10 and 11 to 15 make him angry in three ways, and 16
    // to 100 squash him. An even draw from 1 to 100 so brings anger 15 times in 100.
    struct Case {
        int r;
        R reaction;
    } const cases[] = {{1, R::Okoru1},  {5, R::Okoru1},  {6, R::Okoru2},  {10, R::Okoru2},
                       {11, R::Okoru3}, {15, R::Okoru3}, {16, R::Squash}, {100, R::Squash}};
    // The choice takes the number as an argument instead of drawing it, so the bands can be
    // checked without chance.
    for (const Case& c : cases) EXPECT_EQ(Zadizozir::tapReactionFor(c.r), c.reaction) << c.r;

    // The angry parts: the first two free his held piece of its mask, the third keeps it.
    struct Angry {
        // A pointer to the method that starts the reaction, so one loop can run all three without
        // waiting for a lucky tap.
        void (Zadizozir::*start)();
        int from, record;
        bool masked;
    } const angry[] = {{&Zadizozir::okoru1, Zadizozir::OKORU1_FROM, 41, false},
                       {&Zadizozir::okoru2, Zadizozir::OKORU2_FROM, 42, false},
                       {&Zadizozir::okoru3, Zadizozir::OKORU3_FROM, 43, true}};
    for (const Angry& a : angry) {
        (radish()->*a.start)();
        EXPECT_EQ(radish()->bodyFrame(), a.from);
        EXPECT_EQ(radish()->tenpuraA->mask() != nullptr, a.masked);
        EXPECT_EQ(sm()->jissekiTassei[a.record], 1);
        untilIdle();
        EXPECT_NE(radish()->tenpuraA->mask(), nullptr) << "idle puts the mask back";
    }
    // Taps through the scene: each counts for record 40; one on a still, idle mascot reacts,
    // and while he reacts a tap brings nothing more.
    int taps = 0, squashes = 0, angries = 0;
    // At 15 in 100, about 4 or 5 of the 30 rounds should bring anger and the rest a squash, which
    // is what the two counts after the loop compare.
    for (int round = 0; round < 30; ++round) {
        stagewalk::tap(radish()->dummy);
        step(2);
        // The expected count goes up inside the check itself. It rises for the ignored second tap
        // as well, so 30 rounds end at 60.
        EXPECT_EQ(sm()->jissekiTassei[40], ++taps);
        // A squash leaves his body at its idle frames and shows only in tapFlg, while anger shows
        // in the body frame, so both signs are needed to tell that he reacted.
        const bool squash = radish()->tapFlg != 0;
        ASSERT_TRUE(squash || !radish()->isIdle()) << "every tap on a still mascot reacts";
        squash ? ++squashes : ++angries;
        if (squash) {
            EXPECT_LT(radish()->mc->scaleY(), 1);
        } else {
            EXPECT_GE(radish()->bodyFrame(), Zadizozir::OKORU1_FROM);
        }
        const int frame = radish()->bodyFrame();
        stagewalk::tap(radish()->dummy);
        step(2);
        EXPECT_EQ(sm()->jissekiTassei[40], ++taps);
        // His frame moves on by itself, so the exact numbers cannot be compared; only whether he
        // is in an angry part must stay the same.
        EXPECT_EQ(radish()->bodyFrame() >= Zadizozir::OKORU1_FROM, frame >= Zadizozir::OKORU1_FROM)
            << "nothing new while he reacts";
        // Both reactions have to be over, or the next round's first tap would be ignored.
        ASSERT_GT(stepUntil([&] { return radish()->tapFlg == 0 && radish()->isIdle(); }, 200), 0);
        EXPECT_DOUBLE_EQ(radish()->mc->scaleY(), 1);
    }
    EXPECT_GT(squashes, angries);
    EXPECT_GT(angries, 0);
}

TEST_F(ClipsRadishTest, HisDressUpLayersTakeEachItemsPictureAtItsOffset) {
    BitmapDataMaster* bm = root->bitmapDataMaster;
    // The dress-up screen's preview is another instance of the same clip.
    auto preview = rt::Library::get().createAs<Zadizozir>("Zadizozir");
    ASSERT_NE(preview, nullptr);
    // Each layer holds its picture as its first child; the result is null when the layer is
    // missing or its child is not a bitmap.
    auto picture = [](rt::Container* layer) {
        return layer ? dynamic_cast<rt::Bitmap*>(layer->getChildAt(0)) : nullptr;
    };
    // The hands column names the item whose hand pictures are used: heads 63 and 65 bring hands of
    // their own, the others listed here use those of item 1.
    struct Head {
        int no, hands;
        rt::Point at;
    } const heads[] = {{1, 1, {-20.5, -31.5}},    {9, 1, {-34.65, -2.4}},   {61, 1, {-41.15, 11.5}},
                       {63, 63, {-41.55, -21.6}}, {65, 65, {-41.95, 6.45}}, {72, 1, {-28.7, -3.6}}};
    for (const Head& h : heads) {
        SCOPED_TRACE("head " + std::to_string(h.no));
        // This one call changes the head and both hands, so all three layers are read after it.
        preview->changeKisekaeItem1(h.no);
        rt::Bitmap* head = picture(preview->kisekaeItem1);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->bitmapData, bm->getKisekaeItem1(h.no));
        EXPECT_DOUBLE_EQ(head->x(), h.at.x);
        EXPECT_DOUBLE_EQ(head->y(), h.at.y);
        rt::Bitmap* right = picture(preview->rightHand);
        rt::Bitmap* left = picture(preview->leftHand);
        EXPECT_EQ(right->bitmapData, bm->getKisekaeItem1A(h.hands));
        EXPECT_EQ(left->bitmapData, bm->getKisekaeItem1B(h.hands));
        EXPECT_DOUBLE_EQ(right->x(), -right->bitmapData->width() / 2.0) << "centred on the hand";
    }
    struct Flat {
        // Pointers to the setter and to the layer it fills let one loop serve both kinds of item.
        void (Zadizozir::*put)(int);
        rt::Container* Zadizozir::*layer;
        int no;
        rt::Point at;
        // Item 1 of the second kind gets a picture but its layer stays hidden, whereas item 1 of
        // the third kind is shown.
        bool shown;
    } const flats[] = {
        {&Zadizozir::changeKisekaeItem2, &Zadizozir::kisekaeItem2, 1, {0, 0}, false},
        {&Zadizozir::changeKisekaeItem2, &Zadizozir::kisekaeItem2, 2, {-25.75, -22.45}, true},
        {&Zadizozir::changeKisekaeItem2, &Zadizozir::kisekaeItem2, 44, {15.85, 17.3}, true},
        {&Zadizozir::changeKisekaeItem2, &Zadizozir::kisekaeItem2, 66, {-20.4, 12.05}, true},
        {&Zadizozir::changeKisekaeItem3, &Zadizozir::kisekaeItem3, 1, {-29, -17}, true},
        {&Zadizozir::changeKisekaeItem3, &Zadizozir::kisekaeItem3, 35, {-48.7, -41.6}, true},
        {&Zadizozir::changeKisekaeItem3, &Zadizozir::kisekaeItem3, 36, {-44.9, -68.05}, true},
        {&Zadizozir::changeKisekaeItem3, &Zadizozir::kisekaeItem3, 48, {-29, -17}, true},
    };
    for (const Flat& f : flats) {
        SCOPED_TRACE(std::to_string(f.no));
        (preview.get()->*f.put)(f.no);
        // The raw pointer is taken because the standard smart pointers do not offer ->* for
        // pointers to members.
        rt::Container* layer = preview.get()->*f.layer;
        rt::Bitmap* pic = picture(layer);
        ASSERT_NE(pic, nullptr);
        EXPECT_DOUBLE_EQ(pic->x(), f.at.x);
        EXPECT_DOUBLE_EQ(pic->y(), f.at.y);
        EXPECT_EQ(layer->visible(), f.shown);
    }
    // A new mascot wears what the game state says is worn.
    sm()->kisekaeItems1[1] = 1;
    // Of the two heads set, 1 holds the value 1 and 63 the value 2, and the mascot comes out
    // wearing 63: 2 marks the item worn. The values must be in place before he is created, since
    // he dresses while being built.
    sm()->kisekaeItems1[63] = 2;
    sm()->kisekaeItems2[1] = 1;
    sm()->kisekaeItems2[7] = 2;
    auto dressed = rt::Library::get().createAs<Zadizozir>("Zadizozir");
    EXPECT_EQ(picture(dressed->kisekaeItem1)->bitmapData, bm->getKisekaeItem1(63));
    EXPECT_EQ(picture(dressed->rightHand)->bitmapData, bm->getKisekaeItem1A(63));
    EXPECT_EQ(picture(dressed->kisekaeItem2)->bitmapData, bm->getKisekaeItem2(7));
    EXPECT_TRUE(dressed->kisekaeItem2->visible());
    EXPECT_EQ(picture(dressed->kisekaeItem3)->bitmapData, bm->getKisekaeItem3(1));
    // Runs only when the environment variable is set. It dresses the scene's own mascot for a
    // picture and checks nothing.
    if (std::getenv("PELMORA_ART_SHOTS")) {
        radish()->changeKisekaeItem1(63);
        radish()->changeKisekaeItem2(7);
        step();
        shootStage("radish_dressed");
    }
}

TEST_F(ClipsRadishTest, TheOilIsPouredIntoThePotAndItsMeterRunsDown) {
    sm()->itemVec[StatusManager::ITEM_TYPE_OIL] = 1;
    ASSERT_TRUE(scene()->useItem(StatusManager::ITEM_TYPE_OIL));
    // The time is filled as soon as the item is used, before he has poured anything.
    EXPECT_EQ(sm()->oilTime, StatusManager::OIL_TIME_MAX);
    ASSERT_GT(stepUntil([&] { return radish()->bodyFrame() >= Zadizozir::OIL_FROM; }), 0);
    EXPECT_TRUE(radish()->oil->visible()) << "he takes the bottle";
    // Both sound counts are read before the pour frame, where the cap and the oil are heard.
    const double cap = played("se_oilCapTobu"), oil = played("se_oil");
    ASSERT_GT(stepUntil([&] { return radish()->bodyFrame() == Zadizozir::OIL_POUR_FRAME; }), 0);
    EXPECT_GT(played("se_oilCapTobu"), cap);
    EXPECT_GT(played("se_oil"), oil);
    EXPECT_GE(scene()->nabe->currentFrame(), 3) << "the pot's oil look";
    step(2);
    EXPECT_TRUE(radish()->isIdle());
    EXPECT_TRUE(radish()->oilNakami->visible());
    shootStage("radish_oil");
    // The meter shows from the next refresh and shrinks with the time left.
    ASSERT_GT(stepUntil([&] { return radish()->meterWaku->visible(); }, 40), 0);
    rt::DisplayObject* bar = stagewalk::find(radish()->meterWaku, "meter");
    // The bar's height is the time left out of 300, so 150 would show it at half.
    EXPECT_NEAR(bar->scaleY(), sm()->oilTime / 300.0, 1e-9);
    // Skips the long wait: with 1 left, the next count down reaches 0.
    sm()->oilTime = 1;
    // The meter is hidden by a refresh, which need not fall on the frame where the time runs out,
    // so the wait asks for both.
    ASSERT_GT(stepUntil([&] { return sm()->oilTime == 0 && !radish()->meterWaku->visible(); }, 60),
              0);
    // One frame more, so that the pot and the bottle can follow the end of the oil.
    step();
    EXPECT_EQ(scene()->nabe->currentFrame(), 2) << "the pot looks as before";
    EXPECT_FALSE(radish()->oil->visible());
    EXPECT_FALSE(radish()->oilNakami->visible());
}

}  // namespace
