/*
 * Drives the Tenpura state machine by hand and checks its timing, positions, scales and pictures.
 * Two clocks matter: play_loop() advances the piece's state by one step, while frame() advances
 * the clips on the stage, so a state that waits for a clip needs both. Most tests put a piece into
 * a starting state, trigger a move with setPoint, mergeStart, rensaStart or a similar call, and
 * count the steps until the state changes. The last test compares screenshots of a piece at rest
 * and in several states.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ArtFixture.h"

namespace {
// Steps until the piece leaves `state` (at most `limit` steps); the number of steps taken.
int stepsIn(Tenpura& t, PieceState state, int limit = 500) {
    int n = 0;
    while (t.getStateFlg() == state && n < limit) {
        t.play_loop();
        ++n;
    }
    return n;
}

// The piece is not put on the stage; a test that needs its clips to run has to add it.
std::shared_ptr<Tenpura> pieceAt(double x, double y, int level = 3) {
    auto t = rt::make<Tenpura>();
    t->level = level;
    t->setXY(x, y);
    auto& lib = rt::Library::get();
    t->changeBitmapData(lib.bitmap("tenpura" + std::to_string(level) + "a"),
                        lib.bitmap("tenpura" + std::to_string(level) + "b"));
    return t;
}
}  // namespace

using SceneArtStateTest = ArtFixture;

TEST_F(SceneArtStateTest, FlightsTakeTheirFrameCountsAndEndOnTheEndPoint) {
    struct Case {
        const char* what;
        PieceState fromState;
        int mode;
        double length;
        PieceState flightState;
        int steps;
        PieceState nextState;
    };
    // The chain rows sit on both sides of a rounding edge: 100 px takes 5 steps and a single pixel
    // more costs a sixth. The zero-length row shows that a flight without distance still enters
    // its state and ends after one step.
    const Case cases[] = {
        {"chain 100 px", PieceState::ChainCheck, 0, 100, PieceState::ChainFlight, 5,
         PieceState::ChainMerge},
        {"chain 101 px", PieceState::ChainCheck, 0, 101, PieceState::ChainFlight, 6,
         PieceState::ChainMerge},
        {"scatter 250 px", PieceState::Idle, 2, 250, PieceState::Scatter, 11, PieceState::Idle},
        {"auto-merge 250 px", PieceState::Idle, 1, 250, PieceState::FlightToAutoMerge, 11,
         PieceState::AtAutoMerge},
        {"zero length", PieceState::Idle, 2, 0, PieceState::Scatter, 1, PieceState::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = pieceAt(100, 200);
        // Has to come before setPoint, which looks at the current state as well as the mode: from
        // ChainCheck this starts a chain flight, while the launch test below calls it on an idle
        // piece and gets the flour dip.
        t->setStateFlg(c.fromState);
        // (0.6, 0.8) has length 1, so the distance flown equals c.length: 100 px leads from (100,
        // 200) to (160, 280).
        t->setPoint({100 + c.length * 0.6, 200 + c.length * 0.8}, c.mode);
        EXPECT_EQ(t->getStateFlg(), c.flightState);
        t->play_loop();
        if (c.steps > 1) {
            // Straight from start to end: the point stays on the line.
            EXPECT_NEAR((t->x() - 100) * 0.8, (t->y() - 200) * 0.6, 1e-9);
            EXPECT_EQ(t->getStateFlg(), c.flightState);
        }
        // The 1 is the step taken above. For the zero-length flight the state has already changed,
        // so stepsIn adds nothing.
        EXPECT_EQ(1 + stepsIn(*t, c.flightState), c.steps);
        EXPECT_EQ(t->getStateFlg(), c.nextState);
        EXPECT_NEAR(t->x(), 100 + c.length * 0.6, 1.0);
        EXPECT_NEAR(t->y(), 200 + c.length * 0.8, 1.0);
    }
}

TEST_F(SceneArtStateTest, LaunchDipsWaitsForTheFlourThenFliesAndFries) {
    auto t = pieceAt(320, 930, 2);
    // Needed for frame() to advance the flour clip; play_loop() alone leaves it where it is.
    rt::Runtime::get().stage().addChild(t);
    t->setPoint({320, 700});
    EXPECT_EQ(t->getStateFlg(), PieceState::FlourDip);
    EXPECT_TRUE(t->kona->visible());
    EXPECT_EQ(t->kona->currentFrame(), 3);
    std::vector<double> ys;
    for (int i = 0; i < 5; ++i) {
        t->play_loop();
        ys.push_back(t->y());
    }
    // The hop is 30, 45, 45, 30 and 0 above the start at 930, and the piece is back in place when
    // it begins to wait.
    EXPECT_EQ(ys, (std::vector<double>{900, 885, 885, 900, 930}));
    EXPECT_DOUBLE_EQ(t->tenpuraA->alpha(), 0);
    t->play_loop();
    EXPECT_EQ(t->getStateFlg(), PieceState::FlourDip) << "waits while the flour cloud plays";
    // Takes the cloud from frame 3 to its last frame. The state changes only at the next
    // play_loop(), which also makes the raw picture opaque again.
    frame(t->kona->totalFrames());
    t->play_loop();
    EXPECT_EQ(t->getStateFlg(), PieceState::FlightIntoPot);
    EXPECT_DOUBLE_EQ(t->tenpuraA->alpha(), 1);
    stepsIn(*t, PieceState::FlightIntoPot);
    ASSERT_EQ(t->getStateFlg(), PieceState::Frying);
    // Started by the landing step. No frame() has run since, so the clip is still on its first
    // playing frame.
    EXPECT_EQ(t->abura->currentFrame(), 3);
    // Frying: 43 steps to idle; touchable from its step 6 on.
    for (int s = 0; s < 43; ++s) {
        // Tested before the step runs: steps 0 to 6 begin untouchable, and 7 is the first that
        // finds the piece enabled.
        EXPECT_EQ(t->mouseEnabled(), s > 6) << "before step " << s;
        t->play_loop();
        // The sixth step swaps the raw picture for the fried one.
        if (s == 5) {
            EXPECT_FALSE(t->tenpuraA->visible());
            EXPECT_TRUE(t->tenpuraB->visible());
        }
    }
    EXPECT_EQ(t->getStateFlg(), PieceState::Idle);
    EXPECT_TRUE(t->bukubuku3->visible());
    // Frying must hand back both holders at neutral values, or the next animation would start from
    // a shifted or faded picture.
    for (rt::Container* h : {t->tenpuraA, t->tenpuraB}) {
        EXPECT_DOUBLE_EQ(h->y(), 0);
        EXPECT_DOUBLE_EQ(h->scaleX(), 1);
        EXPECT_DOUBLE_EQ(h->alpha(), 1);
    }
}

TEST_F(SceneArtStateTest, MergeSwirlsGrowsShrinksAndEndsAtTheChainCheck) {
    auto t = pieceAt(300, 500, 3);
    t->tenpuraA->setVisible(false);
    t->tenpuraB->setVisible(true);
    t->mergeStart();
    // The level rises at once, ahead of the animation, so during the swirl the number and the
    // picture disagree: level 4 with the picture of level 3.
    EXPECT_EQ(t->level, 4);
    EXPECT_EQ(t->getStateFlg(), PieceState::MergeSwirl);
    EXPECT_EQ(t->tenpuraBitmapA->bitmapData, rt::Library::get().bitmap("tenpura3b"))
        << "the swirl shows the old level";
    // The fourteenth step already prepares the growth: it loads the new fried picture into the raw
    // holder, small and faint, and hides tenpuraB. The values below are therefore the starting
    // point of Grow.
    EXPECT_EQ(stepsIn(*t, PieceState::MergeSwirl), 14);
    EXPECT_EQ(t->tenpuraBitmapA->bitmapData, rt::Library::get().bitmap("tenpura4b"));
    EXPECT_NEAR(t->tenpuraA->scaleX(), 0.675, 1e-9);
    EXPECT_NEAR(t->tenpuraA->alpha(), 0.3, 1e-9);
    EXPECT_FALSE(t->tenpuraB->visible());
    EXPECT_TRUE(t->gokou->visible());
    EXPECT_EQ(stepsIn(*t, PieceState::Grow), 8);
    EXPECT_NEAR(t->tenpuraA->scaleX(), 1.48, 1e-9);
    // After 14, 8 and 5 steps, 27 in all, the enlarged picture is back at scale 1 and the ordinary
    // fried holder takes over.
    EXPECT_EQ(stepsIn(*t, PieceState::Shrink), 5);
    EXPECT_EQ(t->getStateFlg(), PieceState::ChainCheck);
    EXPECT_FALSE(t->tenpuraA->visible());
    EXPECT_TRUE(t->tenpuraB->visible());
    EXPECT_DOUBLE_EQ(t->tenpuraA->scaleX(), 1);
    // With no chain target set, the check takes a single step and falls through to Idle.
    t->play_loop();
    EXPECT_EQ(t->getStateFlg(), PieceState::Idle);
    EXPECT_FALSE(t->getRensaFlg());
}

TEST_F(SceneArtStateTest, ChainFliesToItsTargetRemovesItAndMergesAgain) {
    auto t = pieceAt(200, 500, 5);
    auto target = pieceAt(300, 500, 5);
    // Both states are set by hand, as though a search had just paired the two pieces.
    t->setStateFlg(PieceState::ChainCheck);
    target->setStateFlg(PieceState::ChainTarget);
    std::vector<int> removed;
    int capacity = 0;
    t->rensaStart(
        target, [&](int slot) { removed.push_back(slot); }, 7, [&] { ++capacity; });
    EXPECT_EQ(t->getStateFlg(), PieceState::ChainFlight);
    EXPECT_EQ(stepsIn(*t, PieceState::ChainFlight), 5);
    EXPECT_DOUBLE_EQ(t->x(), 300);
    // The arrival step does everything in one go: it reports the slot, asks for the capacity
    // update, forgets the target and starts the next merge, which lifts the level from 5 to 6.
    t->play_loop();
    EXPECT_EQ(removed, std::vector<int>{7});
    EXPECT_EQ(capacity, 1);
    EXPECT_EQ(t->getStateFlg(), PieceState::MergeSwirl);
    EXPECT_EQ(t->level, 6);
    EXPECT_TRUE(t->getRensaFlg());
    EXPECT_EQ(t->rensaTargetTenpura, nullptr);
}

TEST_F(SceneArtStateTest, PulseLastsWhileRequestedAndIdleScaleFollowsThePicture) {
    auto t = pieceAt(0, 0);
    // The scale at rest depends on which picture shows, so the fried one must be visible for 0.9
    // to be the right value.
    t->tenpuraA->setVisible(false);
    t->tenpuraB->setVisible(true);
    t->setScaleX(0.9);
    t->setScaleY(0.9);
    std::vector<double> scales;
    for (int i = 0; i < 12; ++i) {
        // The request covers one step only and has to be repeated before each; the first step
        // without it ends the pulse.
        t->mergeMaeStart();
        t->play_loop();
        EXPECT_EQ(t->getMergeMaeFlg(), 0) << "cleared at the end of every step";
        scales.push_back(t->scaleX());
    }
    EXPECT_DOUBLE_EQ(scales[0], 0.9) << "shrinking first, held at 0.9, then growing";
    // Twelve steps are enough for the pulse to reach its upper limit at least once.
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.2, 1e-9);
    EXPECT_TRUE(t->mergeMaeGokou->visible());
    t->play_loop();
    EXPECT_DOUBLE_EQ(t->scaleX(), 0.9);
    EXPECT_FALSE(t->mergeMaeGokou->visible());
    t->tenpuraA->setVisible(true);
    t->play_loop();
    EXPECT_DOUBLE_EQ(t->scaleX(), 0.7) << "a piece showing its raw picture sits on the ring";
}

TEST_F(SceneArtStateTest, MergePlaceBouncesAndPausesTwiceACycle) {
    auto t = pieceAt(48, 470);
    t->setMergePlaceFlg(true);
    const int fps = rt::DesignStage::FRAME_RATE;  // no root: the runtime's default
    // Frames spent at one step of the cycle.
    auto framesAt = [&](int index) {
        int n = 0;
        while (t->getStateIndex() == index && n < 1000) {
            t->play_loop();
            ++n;
        }
        return n;
    };
    // Steps 0 to 16 each advance the index by one, which leaves it at 17, the first pause.
    for (int i = 0; i < 17; ++i) t->play_loop();
    EXPECT_DOUBLE_EQ(t->tenpuraB->y(), 0.85);
    EXPECT_DOUBLE_EQ(t->tenpuraB->scaleY(), 0.972);
    EXPECT_EQ(framesAt(17), 5 * fps) << "the first pause lasts 5 s";
    EXPECT_DOUBLE_EQ(t->tenpuraB->y(), 0.85) << "held at the look of index 16";
    EXPECT_EQ(t->keikaFrame, 5 * fps);
    int animated = 0;
    while (t->getStateIndex() != 43 && animated < 1000) {
        t->play_loop();
        ++animated;
    }
    // Leaving the pause put the index at 18, and 25 more steps bring it to 43. A whole cycle is
    // thus 17 + 25 moving steps and two pauses of 5 * fps.
    EXPECT_EQ(animated, 25);
    EXPECT_EQ(framesAt(43), 5 * fps) << "the second pause lasts 5 s more";
    EXPECT_EQ(t->getStateIndex(), 0);
    EXPECT_EQ(t->keikaFrame, 0);
    t->setVisible(false);
    t->play_loop();
    EXPECT_EQ(t->keikaFrame, 0) << "a hidden place does not bounce";
}

TEST_F(SceneArtStateTest, RingPieceComesUpAndWalksTheCircleAPointAFrame) {
    auto t = pieceAt(0, -45, 1);
    for (int i = 0; i < Tenpura::CIRCLE_POINT_NUM; ++i) {
        // The same circle the layout test expects on the dish: 12 degrees a point, starting at the
        // top, with its centre at (0, 5). The points must be filled in before the piece can walk.
        double a = 12.0 * i * std::acos(-1.0) / 180;
        t->circlePoint.push_back({50 * std::sin(a), 5 - 50 * std::cos(a)});
    }
    // Current and target index start equal, so the piece stands still until setNextCirclePoint
    // moves the target on by six: 24 + 6 = 30, which wraps round.
    t->circlePointMoveIndex = t->targetCirclePointMoveIndex = 24;
    t->tenpuraStockNextStart();
    EXPECT_EQ(t->getStateFlg(), PieceState::StockAppear);
    EXPECT_DOUBLE_EQ(t->tenpuraA->scaleX(), 0.5);
    EXPECT_TRUE(t->awa2->visible());
    t->setNextCirclePoint();
    EXPECT_EQ(t->targetCirclePointMoveIndex, 0) << "30 becomes 0";
    // The appearance takes one step more than the walk through 25, 26, 27, 28, 29 and 0, so both
    // are over when the state ends.
    EXPECT_EQ(stepsIn(*t, PieceState::StockAppear), 7);
    EXPECT_DOUBLE_EQ(t->tenpuraA->scaleX(), 1);
    EXPECT_DOUBLE_EQ(t->tenpuraA->alpha(), 1);
    EXPECT_EQ(t->circlePointMoveIndex, 0) << "six points in six frames, through 29 to 0";
    EXPECT_NEAR(t->y(), -45, 1e-9);
    t->play_loop();
    // The walking flag is cleared on the first step after the piece has arrived.
    EXPECT_EQ(t->circlePointMoveFlg, 0);
}

TEST_F(SceneArtStateTest, EachPieceStateIsDrawnAndLooksUnlikeThePieceAtRest) {
    // Each state beside the same piece at rest in the same place: the resting piece is drawn,
    // and the state's own frames (swirl, glow, pulse, halo, flour, bubbles) change
    // its picture. The pictures are kept where $PELMORA_ART_SHOTS says, to be looked at.
    struct Case {
        const char* what;
        int level;
        bool fried;  // shown as a pot piece (its fried picture); else as it sits on the dish
        std::function<void(Tenpura&)> into;
    };
    auto loops = [](Tenpura& t, int n) {
        for (int i = 0; i < n; ++i) t.play_loop();
    };
    const std::vector<Case> cases = {
        {"swirl", 4, true,
         [&](Tenpura& t) {
             t.mergeStart();
             loops(t, 4);
         }},
        {"grow", 6, true,
         [&](Tenpura& t) {
             t.mergeStart();
             // Runs the swirl to its end, so the two steps after it belong to Grow and already
             // show the picture of the next level.
             stepsIn(t, PieceState::MergeSwirl);
             loops(t, 2);
         }},
        {"pulse", 8, true,
         [&](Tenpura& t) {
             for (int i = 0; i < 4; ++i) {
                 t.mergeMaeStart();
                 t.play_loop();
             }
         }},
        {"halo", 9, true,
         [](Tenpura& t) {
             // Halo and frying switch the clips on directly and leave the piece's state alone,
             // since it is the look of the clips that is compared.
             t.newTenpuraGokou->setVisible(true);
             t.newTenpuraGokou->gotoAndPlay(3);
         }},
        {"flour", 2, false,
         [&](Tenpura& t) {
             t.setPoint({320, 700});
             // Four steps into the hop the piece is at 900, 30 above the resting piece it is
             // compared with.
             loops(t, 4);
         }},
        {"frying", 3, true,
         [](Tenpura& t) {
             t.bukubuku1->setVisible(true);
             t.bukubuku1->gotoAndPlay(3);
             t.abura->gotoAndPlay(3);
         }},
    };
    // On the bare stage, so that only the piece can differ between two pictures.
    auto& stage = rt::Runtime::get().stage();
    const rt::BitmapDataPtr bare = shoot("piece_bare_stage");
    auto picture = [&](const Case& c, bool inState) {
        // Pot pieces stand at y = 600 and the dish piece at 930, the height the launch test also
        // starts from.
        auto t = pieceAt(320, 930 - (c.fried ? 330 : 0), c.level);
        if (c.fried) {
            t->tenpuraA->setVisible(false);
            t->tenpuraB->setVisible(true);
            t->setScaleX(0.9);
            t->setScaleY(0.9);
        }
        stage.addChild(t);
        if (inState) c.into(*t);
        // Runs in both variants, so the passing of time cannot account for a difference between
        // the two pictures.
        frame(4);
        rt::BitmapDataPtr shot =
            shoot(std::string("piece_") + c.what + (inState ? "" : "_at_rest"));
        // The next shot has to start from an empty stage again, or this piece would appear in it
        // as well.
        stage.removeChild(t.get());
        return shot;
    };
    // Pixels whose colour differs by more than a rounding step.
    auto differing = [](const rt::BitmapData& a, const rt::BitmapData& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
                // Compares blue, green and red and leaves alpha out. The break makes a pixel count
                // once, however many of its channels differ. Both pictures must have the same
                // size, since the loops follow the first one.
                for (int shift : {0, 8, 16})
                    if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 3) {
                        ++n;
                        break;
                    }
            }
        return n;
    };
    constexpr int kSeen = 200;  // pixels: a few rows of a piece 120 wide
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rt::BitmapDataPtr rest = picture(c, false);
        const rt::BitmapDataPtr state = picture(c, true);
        // Without this check, an effect drawn over a missing piece picture would be enough to pass
        // the comparison below.
        EXPECT_GT(differing(*bare, *rest), kSeen) << "the piece at rest is drawn";
        EXPECT_GT(differing(*rest, *state), kSeen) << "the state changes the picture";
    }
}
