/*
 * Checks the small scene classes, above all Tenpura, as they come from rt::make and from the
 * layouts, before any game logic drives them. Each test makes its own objects and reads their
 * starting state, how changeBitmapData places pictures, how the effect clips rest and stop, and
 * what _delete leaves behind. Objects are put on the stage where clips must advance with frame()
 * or where stage coordinates are measured. Solid pictures of known size stand in for the art when
 * the expected offsets have to be exact.
 */
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "support/ArtFixture.h"

namespace {
const char* const kEffects[] = {
    "awa1", "awa2",  "awa3",      "kona",      "gokou",    "mergeMaeGokou", "newTenpuraGokou",
    "star", "abura", "bukubuku1", "bukubuku2", "bukubuku3"};

// Opaque red in ARGB order. The size is what the tests use, since the offsets are derived from it.
rt::BitmapDataPtr picture(int w, int h) {
    return std::make_shared<rt::BitmapData>(w, h, true, 0xFFFF0000u);
}

// A container counts as touchable only with both switches on: mouseEnabled for itself and
// mouseChildren for what it holds. Turning off either one gives false, so the checks below don't
// tell which was used.
bool touchable(const rt::DisplayObject* o) {
    if (!o->mouseEnabled()) return false;
    auto* c = dynamic_cast<const rt::Container*>(o);
    return !c || c->mouseChildren();
}
}  // namespace

using SceneArtPieceTest = ArtFixture;

TEST_F(SceneArtPieceTest, NewPieceIsIdleRawAndUntouchable) {
    auto t = rt::make<Tenpura>();
    EXPECT_EQ(t->level, 0);
    EXPECT_EQ(t->comboNo, -1);
    EXPECT_EQ(t->getStateFlg(), PieceState::Idle);
    EXPECT_EQ(t->getStateIndex(), 0);
    EXPECT_FALSE(t->getRensaFlg());
    EXPECT_EQ(t->getMergeMaeFlg(), 0);
    ASSERT_NE(t->tenpuraA, nullptr);
    ASSERT_NE(t->tenpuraB, nullptr);
    ASSERT_NE(t->dummy, nullptr);
    // Both holders get their bitmap at construction, without a picture, so changeBitmapData can
    // fill them later.
    for (rt::Container* holder : {t->tenpuraA, t->tenpuraB}) {
        ASSERT_EQ(holder->numChildren(), 1) << "one empty bitmap in each holder";
        auto* b = dynamic_cast<rt::Bitmap*>(holder->getChildAt(0));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->bitmapData, nullptr);
        EXPECT_FALSE(touchable(holder));
    }
    EXPECT_TRUE(t->tenpuraA->visible());
    EXPECT_FALSE(t->tenpuraB->visible());
    EXPECT_FALSE(touchable(t.get()));
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        auto* e = t->child<rt::Clip>(name);
        ASSERT_NE(e, nullptr);
        // These two are left out of the hidden check because nothing is required here of their
        // visibility while they rest.
        if (std::string(name) != "star" && std::string(name) != "abura") {
            EXPECT_FALSE(e->visible());
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that skips awa1 to awa3.
        if (std::string(name).rfind("awa", 0) != 0) {
            EXPECT_FALSE(touchable(e));
        }
    }
    for (const char* awa : {"awa1", "awa2", "awa3"}) {
        EXPECT_EQ(t->child<rt::Clip>(awa)->currentFrame(), 1);
        EXPECT_FALSE(t->child<rt::Clip>(awa)->isPlaying());
    }
    EXPECT_EQ(t->currentFrame(), 1);
}

TEST_F(SceneArtPieceTest, PicturesAreCentredAndFriedFallsBackToRaw) {
    auto t = rt::make<Tenpura>();
    auto a = picture(120, 120);
    auto b = picture(80, 50);
    struct Case {
        rt::BitmapDataPtr a, b;
        rt::BitmapDataPtr wantB;
        double bx, by;
    };
    // The same piece runs through both cases, so the second also proves that the earlier fried
    // picture and its offset are replaced. Offsets are minus half the size: 80 by 50 gives (-40,
    // -25), and the 120 by 120 raw picture used as fallback gives (-60, -60).
    for (const Case& c : {Case{a, b, b, -40, -25}, Case{a, nullptr, a, -60, -60}}) {
        t->changeBitmapData(c.a, c.b);
        EXPECT_EQ(t->tenpuraBitmapA->bitmapData, a);
        EXPECT_DOUBLE_EQ(t->tenpuraBitmapA->x(), -60);
        EXPECT_DOUBLE_EQ(t->tenpuraBitmapA->y(), -60);
        EXPECT_EQ(t->tenpuraBitmapB->bitmapData, c.wantB);
        EXPECT_DOUBLE_EQ(t->tenpuraBitmapB->x(), c.bx);
        EXPECT_DOUBLE_EQ(t->tenpuraBitmapB->y(), c.by);
        // Checked again after the change, because new pictures must not make the holders take
        // touches.
        EXPECT_FALSE(touchable(t->tenpuraA));
        EXPECT_FALSE(touchable(t->tenpuraB));
    }
    // The picture's middle is the piece's origin on the stage.
    rt::Runtime::get().stage().addChild(t);
    t->setXY(200, 300);
    // At x = 200 the bitmap spans 140 to 260, whose middle is 200 again.
    rt::Rect r = t->tenpuraBitmapA->getBounds(&rt::Runtime::get().stage());
    EXPECT_DOUBLE_EQ(r.x + r.width / 2, 200);
    EXPECT_DOUBLE_EQ(r.y + r.height / 2, 300);
}

TEST_F(SceneArtPieceTest, MissingLevelPictureLeavesAnEmptyPieceThatStillWorks) {
    auto t = rt::make<Tenpura>();
    // The lookup for level 0 yields no picture. The bitmap then stays at 0, as there is no width
    // to halve, and the same piece must accept a real picture afterwards.
    t->changeBitmapData(rt::Library::get().bitmap("tenpura0a"),
                        rt::Library::get().bitmap("tenpura0b"));
    EXPECT_EQ(t->tenpuraBitmapA->bitmapData, nullptr);
    EXPECT_DOUBLE_EQ(t->tenpuraBitmapA->x(), 0);
    t->changeBitmapData(rt::Library::get().bitmap("tenpura7a"),
                        rt::Library::get().bitmap("tenpura7b"));
    ASSERT_NE(t->tenpuraBitmapB->bitmapData, nullptr);
    // Dividing by 2.0 keeps the half pixel of an odd width, which integer division would drop.
    EXPECT_DOUBLE_EQ(t->tenpuraBitmapB->x(), -t->tenpuraBitmapB->bitmapData->width() / 2.0);
}

TEST_F(SceneArtPieceTest, EffectClipsRestThenPlayOnceFromFrameThree) {
    auto t = rt::make<Tenpura>();
    rt::Runtime::get().stage().addChild(t);
    // Gives clips that stop on frame 2 time to get there; one that did not stop would be past it
    // by now.
    frame(3);
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        auto* e = t->child<rt::Clip>(name);
        EXPECT_LE(e->currentFrame(), 2) << "rests on frame 1 or 2";
    }
    // Acts at once: the glow is visible and on frame 3 before another frame has run.
    t->levelUpAnimationStart();
    EXPECT_TRUE(t->gokou->visible());
    EXPECT_EQ(t->gokou->currentFrame(), 3);
    EXPECT_TRUE(t->gokou->isPlaying());
    // The flour dip waits for the cloud's last frame, so it must stop there.
    t->kona->gotoAndPlay(3);
    // More frames than the clip has left after 3, so a clip that loops would be caught away from
    // its last frame.
    frame(t->kona->totalFrames() + 5);
    EXPECT_EQ(t->kona->currentFrame(), t->kona->totalFrames());
    EXPECT_FALSE(t->kona->isPlaying());
    for (const char* name : {"gokou", "star", "abura", "awa1", "bukubuku1"}) {
        auto* e = t->child<rt::Clip>(name);
        e->gotoAndPlay(3);
        frame(e->totalFrames() + 2);
        EXPECT_EQ(e->currentFrame(), e->totalFrames()) << name << " stops at its end";
    }
}

TEST_F(SceneArtPieceTest, DeleteEmptiesThePieceOnceAndFreesAHeldChainTarget) {
    auto t = rt::make<Tenpura>();
    auto target = rt::make<Tenpura>();
    target->changeBitmapData(picture(120, 120));
    // Stands for a piece reserved by a chain. If the deleted piece did not release it, it would
    // stay in ChainTarget with nobody flying to it.
    target->setStateFlg(PieceState::ChainTarget);
    t->rensaTargetTenpura = target;
    int calls = 0;
    // Both callbacks raise the same counter, so the zero expected later shows that _delete drops
    // them without calling either.
    t->deleteTenpura = [&](int) { ++calls; };
    t->nabeCapacityFukidashiUpdate = [&] { ++calls; };
    t->changeBitmapData(picture(120, 120));
    t->_delete();
    EXPECT_EQ(t->numChildren(), 0);
    EXPECT_EQ(t->tenpuraA, nullptr);
    EXPECT_EQ(t->tenpuraBitmapA, nullptr);
    EXPECT_EQ(t->rensaTargetTenpura, nullptr);
    EXPECT_FALSE(t->deleteTenpura);
    EXPECT_FALSE(t->nabeCapacityFukidashiUpdate);
    EXPECT_EQ(calls, 0);
    // The target stays whole in its slot and is idle again.
    EXPECT_EQ(target->getStateFlg(), PieceState::Idle);
    ASSERT_NE(target->tenpuraBitmapA, nullptr);
    EXPECT_NE(target->tenpuraBitmapA->bitmapData, nullptr);
    EXPECT_GT(target->numChildren(), 0);
    // A second call on an emptied piece must do nothing, although its child pointers are null by
    // now.
    t->_delete();
    EXPECT_EQ(t->numChildren(), 0);
}

TEST_F(SceneArtPieceTest, SmallPieceClipsStartAsTheSceneExpects) {
    auto label = rt::make<LevelHyouji>();
    ASSERT_NE(label->levelText, nullptr);
    EXPECT_FALSE(label->visible());
    EXPECT_FALSE(touchable(label.get()));
    EXPECT_EQ(label->totalFrames(), 2);
    rt::Runtime::get().stage().addChild(label);
    frame(2);
    EXPECT_EQ(label->currentFrame(), 1) << "frame 1 stops";
    label->_delete();
    EXPECT_EQ(label->levelText, nullptr);
    EXPECT_EQ(label->numChildren(), 0);
    label->_delete();

    auto orb = rt::make<ExpMC>();
    EXPECT_DOUBLE_EQ(orb->scaleX(), 0.4);
    EXPECT_DOUBLE_EQ(orb->scaleY(), 0.4);
    EXPECT_FALSE(touchable(orb.get()));
    orb->_delete();
    EXPECT_EQ(orb->numChildren(), 0);

    auto area = rt::make<DummyMC>();
    // Measured in the area's own space, so a scale on the area itself would not alter the result.
    rt::Rect r = area->getBounds(area.get());
    EXPECT_DOUBLE_EQ(r.width, Tenpura::TENPURA_HIT_AREA_X);
    EXPECT_DOUBLE_EQ(r.height, Tenpura::TENPURA_HIT_AREA_Y);
    EXPECT_TRUE(area->hitTestPoint(60, 45)) << "invisible but takes touches";
    area->_delete();
    EXPECT_EQ(area->numChildren(), 0);
}

TEST_F(SceneArtPieceTest, LayoutsBuildTheBoundClasses) {
    auto t = rt::make<Tenpura>();
    // A layout child has to be an instance of the bound class and not a plain clip, since the
    // other tests call Tenpura and LevelHyouji members on such children.
    EXPECT_NE(dynamic_cast<DummyMC*>(t->dummy), nullptr);
    auto scene = rt::Library::get().createAs<rt::Clip>("MainScene");
    ASSERT_NE(scene, nullptr);
    auto* dish = scene->child<rt::Clip>("dish");
    ASSERT_NE(dish, nullptr);
    for (int k = 0; k < 5; ++k)
        EXPECT_NE(dish->child<Tenpura>("nextTenpura" + std::to_string(k)), nullptr) << k;
    EXPECT_NE(scene->child<Tenpura>("tenpuraTemp"), nullptr);
    EXPECT_NE(scene->child<LevelHyouji>("tenpuraMergePlaceLevelHyouji0"), nullptr);
}
