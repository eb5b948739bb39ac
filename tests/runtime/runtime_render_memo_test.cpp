// Shapes that stand still are drawn from what their last draw did: frame after frame, over a
// background that stays or changes, the pixels are exactly those of drawing them anew.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/ShapeMemo.h"
#include "runtime/render/ShapePaint.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

using RuntimeRenderMemoTest = RuntimeFixture;

// A shape and where it stands.
struct Case {
    const char* what;
    std::function<void(Graphics&)> draw;
    double x, y, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    double redMultiplier = 1, blueOffset = 0;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"opaque circles inside each other",
         [](Graphics& g) {
             g.beginFill(0x2c2c30);
             g.drawCircle(0, 0, 90);
             g.beginFill(0xe8b448);
             g.drawCircle(0, 0, 80);
             g.beginFill(0xffffff, 0.25);
             g.drawEllipse(-60, -70, 50, 20);
         },
         100.3, 100.6},
        {"outlined round panel",
         [](Graphics& g) {
             g.lineStyle(3, 0x8a5a1a);
             g.beginFill(0xfff3cf);
             g.drawRoundRect(-70, -40, 140, 80, 24);
         },
         60.25, 150.5},
        {"hairline polygon, turned and scaled",
         [](Graphics& g) {
             g.lineStyle(0, 0x202020);
             g.beginFill(0x66aa33);
             g.moveTo(0, -40);
             g.lineTo(35, 30);
             g.lineTo(-35, 30);
             g.endFill();
         },
         150.7, 60.2, 1.3, 0.7, 17},
        {"translucent and tinted",
         [](Graphics& g) {
             g.beginFill(0x3366cc, 0.8);
             g.drawEllipse(-50, -30, 100, 60);
         },
         110.5, 40.1, 1, 1, 0, 0.5, 0.3, 40},
        {"partly beyond the picture",
         [](Graphics& g) {
             g.beginFill(0xcc3333);
             g.drawCircle(0, 0, 60);
         },
         -20.4, 190.3},
        {"a rectangle on whole pixels and a hit area",
         [](Graphics& g) {
             g.beginFill(0x445566);
             g.drawRect(10, 10, 40, 30);
             g.beginFill(0, 0);
             g.drawRect(0, 0, 200, 200);
         },
         120, 120},
    };
    return all;
}

// Pixels of two pictures of one size that differ.
int differingPixels(const BitmapData& a, const BitmapData& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.getPixel32(x, y) != b.getPixel32(x, y);
    return differing;
}

void place(Shape& s, const Case& c) {
    s.setXY(c.x, c.y);
    s.setScaleX(c.scaleX);
    s.setScaleY(c.scaleY);
    s.setRotation(c.rotation);
    s.setAlpha(c.alpha);
    ColorTransform ct;
    ct.redMultiplier = c.redMultiplier;
    ct.blueOffset = c.blueOffset;
    s.setColorTransform(ct);
}

}  // namespace

TEST_F(RuntimeRenderMemoTest, EveryFrameIsExactlyWhatDrawingAnewGives) {
    // The background: a picture under the shapes that stays for a few frames, then changes.
    auto background = std::make_shared<BitmapData>(200, 220, false, 0xFFF0E0C0);
    auto world = make<Sprite>();
    world->addChild(make<Bitmap>(background));
    std::vector<std::shared_ptr<Shape>> shapes;
    for (const auto& c : cases()) {
        auto s = make<Shape>();
        c.draw(s->graphics);
        place(*s, c);
        world->addChild(s);
        shapes.push_back(s);
    }
    const std::uint64_t replaysBefore = ShapeMemo::replays();
    for (int frame = 0; frame < 24; ++frame) {
        if (frame % 6 == 5) background->fillRect({double(frame * 7 % 150), 30, 60, 90}, 0xFF104080);
        if (frame == 12) shapes[1]->graphics.drawCircle(0, 0, 10);  // a shape changes
        if (frame >= 16) shapes[2]->setX(shapes[2]->x() + 0.5);     // and one moves on
        BitmapData drawn(200, 220, false, 0xFF000000);
        drawn.draw(*world, {}, false);

        // The same tree with fresh copies of every drawing, which nothing remembers.
        auto fresh = make<Sprite>();
        fresh->addChild(make<Bitmap>(background));
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            auto copy = make<Shape>();
            copy->graphics = shapes[i]->graphics;
            place(*copy, cases()[i]);
            copy->setX(shapes[i]->x());
            fresh->addChild(copy);
        }
        BitmapData expected(200, 220, false, 0xFF000000);
        expected.draw(*fresh, {}, false);
        ASSERT_EQ(differingPixels(drawn, expected), 0) << "frame " << frame;
    }
    // Most draws of the still shapes came from memory.
    EXPECT_GT(ShapeMemo::replays() - replaysBefore, 40u);
}

namespace {

// A copy of a shape's drawing and placement that no memo knows.
std::shared_ptr<Shape> freshCopy(const Shape& s) {
    auto copy = make<Shape>();
    copy->graphics = s.graphics;
    copy->setXY(s.x(), s.y());
    copy->setScaleX(s.scaleX());
    copy->setScaleY(s.scaleY());
    copy->setRotation(s.rotation());
    copy->setAlpha(s.alpha());
    copy->setColorTransform(s.colorTransform());
    copy->setVisible(s.visible());
    return copy;
}

std::shared_ptr<Shape> shape(std::function<void(Graphics&)> draw, double x, double y) {
    auto s = make<Shape>();
    draw(s->graphics);
    s->setXY(x, y);
    return s;
}

}  // namespace

TEST_F(RuntimeRenderMemoTest, WhatAnOpaqueShapeHidesIsLeftUnwrittenYetEveryFrameIsExact) {
    auto background = std::make_shared<BitmapData>(200, 220, false, 0xFFF0E0C0);
    auto world = make<Sprite>();
    world->addChild(make<Bitmap>(background));
    // Under the cover: a wide still panel, a translucent ellipse and a circle that later moves.
    auto panel = shape(
        [](Graphics& g) {
            g.lineStyle(2, 0x553311);
            g.beginFill(0x99cc66);
            g.drawRoundRect(0, 0, 190, 200, 30);
        },
        4.5, 8.5);
    auto glass = shape(
        [](Graphics& g) {
            g.beginFill(0x3366cc, 0.6);
            g.drawEllipse(-60, -40, 120, 80);
        },
        100.3, 90.7);
    auto ball = shape(
        [](Graphics& g) {
            g.beginFill(0xcc3333);
            g.drawCircle(0, 0, 30);
        },
        60.2, 150.4);
    // The covers hide most of them, with the panel showing between the two; a translucent
    // badge straddles an edge.
    auto cover = shape(
        [](Graphics& g) {
            g.beginFill(0xfff3cf);
            g.drawRoundRect(-50, -80, 100, 160, 40);
        },
        65.5, 110.25);
    auto side = shape(
        [](Graphics& g) {
            g.beginFill(0x6b4a2a);
            g.drawRoundRect(-20, -40, 40, 80, 10);
        },
        165.5, 150.5);
    auto badge = shape(
        [](Graphics& g) {
            g.beginFill(0x202020, 0.5);
            g.drawCircle(0, 0, 25);
        },
        160.6, 40.3);
    // A picture under the cover's edge that shows by a few pixels.
    auto stamp = std::make_shared<BitmapData>(20, 20, false, 0xFF30C0C0);
    auto peek = make<Bitmap>(stamp);
    peek->setXY(98, 100);
    // A translucent dim over the whole picture, under the covers.
    auto dim = shape(
        [](Graphics& g) {
            g.beginFill(0x000000, 0.4);
            g.drawRect(0, 0, 200, 220);
        },
        0, 0);
    const std::vector<std::shared_ptr<Shape>> shapes{panel, glass, ball, dim, cover, side, badge};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (i == 4) world->addChild(peek);
        world->addChild(shapes[i]);
    }

    const std::uint64_t hiddenBefore = ShapeMemo::hiddenPixels();
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 7 == 6) background->fillRect({double(frame * 5 % 120), 20, 70, 60}, 0xFF104080);
        cover->setVisible(frame < 9 || frame > 11);  // what it hid shows for a while,
        if (frame >= 15 && frame < 19) cover->setX(cover->x() + 1);  // then it moves on,
        if (frame >= 22) ball->setY(ball->y() - 0.75);               // and something under it moves
        BitmapData drawn(200, 220, false, 0xFF000000);
        drawn.draw(*world, {}, false);

        auto fresh = make<Sprite>();
        fresh->addChild(make<Bitmap>(background));
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (i == 4) {
                auto p = make<Bitmap>(stamp);
                p->setXY(peek->x(), peek->y());
                fresh->addChild(p);
            }
            fresh->addChild(freshCopy(*shapes[i]));
        }
        BitmapData expected(200, 220, false, 0xFF000000);
        expected.draw(*fresh, {}, false);
        ASSERT_EQ(differingPixels(drawn, expected), 0) << "frame " << frame;
    }
    // The still panel's pixels under the still cover were left to the cover, frame after frame.
    EXPECT_GT(ShapeMemo::hiddenPixels() - hiddenBefore, 10u * 80 * 120);
}

// A window's frame at any scale: the stage filled with its colour (black, which cairo takes for
// a clear on a picture without alpha), still shapes served from memory and pictures copied
// straight in, then a picture with transparent corners drawn over them through cairo. Frame after
// frame into the picture of the frame before, as a window draws, it shows exactly what drawing
// everything anew and whole shows.
TEST_F(RuntimeRenderMemoTest, AWindowFrameAtAnyScaleIsWhatAPlainDrawingShows) {
    Stage& stage = Runtime::get().stage();
    stage.color = 0x000000;
    auto dish = shape(
        [](Graphics& g) {
            g.beginFill(0xeef4f8);
            g.drawCircle(0, 0, 120);
        },
        320, 560);
    stage.addChild(dish);
    // A round piece on a square picture: its corners transparent.
    auto round = std::make_shared<BitmapData>(120, 120, true, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if ((x - 60) * (x - 60) + (y - 60) * (y - 60) < 55 * 55)
                round->setPixel32(x, y, 0xFFEBAEAE);
    // One drawn at the stage's own scale (copied in whole pixels at scale 1), one at 0.7.
    auto flat = make<Bitmap>(round);
    flat->setXY(200, 500);
    stage.addChild(flat);
    auto piece = make<Bitmap>(round);
    piece->setXY(278, 520);
    piece->setScaleX(0.7);
    piece->setScaleY(0.7);
    stage.addChild(piece);

    struct Size {
        int w, h;
    };
    for (const Size size :
         {Size{640, 1120}, Size{480, 840}, Size{533, 901}, Size{320, 560}, Size{1000, 700}}) {
        stage.setWindowSize(size.w, size.h);
        BitmapData window(size.w, size.h, false, 0xFF000000);
        for (int frame = 0; frame < 4; ++frame) {
            Renderer::renderStage(stage, window, stage.visibleRect());
            Renderer::setPlain(true);
            BitmapData plain(size.w, size.h, false, 0xFF000000);
            Renderer::renderStage(stage, plain, stage.visibleRect());
            Renderer::setPlain(false);
            int differing = 0;
            for (int y = 0; y < size.h; ++y)
                for (int x = 0; x < size.w; ++x)
                    differing +=
                        (window.getPixel32(x, y) & 0xFFFFFF) != (plain.getPixel32(x, y) & 0xFFFFFF);
            EXPECT_EQ(differing, 0) << size.w << "x" << size.h << ", frame " << frame;
        }
    }
}

// A shape that changes again soon after each time it was learnt is learnt ever more rarely (its
// draws stop coming from memory), while one that then stands still is learnt again; every frame
// is exactly what drawing anew gives.
TEST_F(RuntimeRenderMemoTest, AShapeThatKeepsChangingIsLearntLessOftenAndEveryFrameIsExact) {
    auto background = std::make_shared<BitmapData>(200, 220, false, 0xFFF0E0C0);
    auto world = make<Sprite>();
    world->addChild(make<Bitmap>(background));
    auto blinker = shape(
        [](Graphics& g) {
            g.lineStyle(2, 0x553311);
            g.beginFill(0x3366cc, 0.7);
            g.drawRoundRect(-40, -30, 80, 60, 16);
        },
        100.5, 110.25);
    world->addChild(blinker);
    std::vector<std::uint64_t> replays;
    for (int frame = 0; frame < 120; ++frame) {
        // Four frames at each place for 80 frames, then still.
        if (frame < 80 && frame % 4 == 0) blinker->setX(100.5 + (frame / 4 % 2));
        if (frame % 5 == 4) background->fillRect({double(frame * 3 % 150), 60, 40, 90}, 0xFF104080);
        BitmapData drawn(200, 220, false, 0xFF000000);
        drawn.draw(*world, {}, false);
        auto fresh = make<Sprite>();
        fresh->addChild(make<Bitmap>(background));
        fresh->addChild(freshCopy(*blinker));
        BitmapData expected(200, 220, false, 0xFF000000);
        expected.draw(*fresh, {}, false);
        ASSERT_EQ(differingPixels(drawn, expected), 0) << "frame " << frame;
        replays.push_back(ShapeMemo::replays());
    }
    // At first it is learnt at each place and replayed there; soon it no longer is.
    EXPECT_GT(replays[12] - replays[0], 0u);
    EXPECT_EQ(replays[79] - replays[40], 0u);
    // Standing still, it is learnt again.
    EXPECT_GT(replays[119] - replays[80], 10u);
}

// Rectangles on whole pixels are filled straight into the picture: opaque and translucent, in
// every kind of colour transform, partly under each other and partly beyond the picture, onto
// pictures with and without alpha; each frame is what plain drawing (every fill through cairo)
// gives, to the bit.
TEST_F(RuntimeRenderMemoTest, WholePixelRectanglesFilledStraightInAreWhatCairoFills) {
    std::mt19937 rng(11);
    auto unit = [&] { return double(rng() % 1001) / 1000; };
    auto world = make<Sprite>();
    auto picture = std::make_shared<BitmapData>(160, 120, true, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            picture->setPixel32(x, y,
                                ((x * 7 + y) % 256) << 24 | (x * 5 % 256) << 16 | y << 8 | 40);
    world->addChild(make<Bitmap>(picture));
    std::vector<std::shared_ptr<Shape>> rects;
    for (int i = 0; i < 60; ++i) {
        auto s = make<Shape>();
        const double alphas[] = {1, 1, 0.5, 0.01, 0.999, unit()};
        s->graphics.beginFill(rng() & 0xFFFFFF, alphas[i % 6]);
        s->graphics.drawRect(0, 0, 5 + rng() % 90, 5 + rng() % 70);
        s->setXY(int(rng() % 180) - 20, int(rng() % 140) - 20);
        ColorTransform ct;
        if (i % 4 == 1) ct.alphaMultiplier = unit();
        if (i % 4 == 2) {
            ct.redMultiplier = unit() * 2;
            ct.blueOffset = int(rng() % 511) - 255;
        }
        if (i % 4 == 3) ct.alphaOffset = int(rng() % 200) - 100;
        s->setColorTransform(ct);
        world->addChild(s);
        rects.push_back(s);
    }
    for (bool alpha : {true, false})
        for (int frame = 0; frame < 3; ++frame) {
            rects[frame * 7]->setX(rects[frame * 7]->x() + 3);
            BitmapData drawn(160, 120, alpha, 0xFF203040);
            drawn.draw(*world, {}, false);
            Renderer::setPlain(true);
            BitmapData plain(160, 120, alpha, 0xFF203040);
            plain.draw(*world, {}, false);
            Renderer::setPlain(false);
            ASSERT_EQ(differingPixels(drawn, plain), 0)
                << (alpha ? "with" : "without") << " alpha, frame " << frame;
        }
}

// A drawing of many items turning under a still opaque panel, as a light's rays turn under a
// popup: the items the panel hides whole are left undrawn, those reaching past its edge are
// drawn, and each frame is what plain drawing gives, to the bit, on pictures with and without
// alpha.
TEST_F(RuntimeRenderMemoTest, TheItemsOfATurningDrawingThatAStillPanelHidesAreLeftUndrawn) {
    auto background = std::make_shared<BitmapData>(200, 220, true, 0xFFF0E0C0);
    auto world = make<Sprite>();
    world->addChild(make<Bitmap>(background));
    auto ball = shape(
        [](Graphics& g) {
            g.beginFill(0xcc3333);
            g.drawCircle(0, 0, 20);
        },
        40.5, 60.25);
    auto rays = shape(
        [](Graphics& g) {
            for (int k = 0; k < 12; ++k) {
                const double a = k * M_PI / 6;
                g.beginFill(k % 2 ? 0xfff4b0 : 0xff9933, k % 3 ? 0.6 : 1);
                g.moveTo(0, 0);
                g.lineTo(95 * std::cos(a - 0.15), 95 * std::sin(a - 0.15));
                g.lineTo(95 * std::cos(a + 0.15), 95 * std::sin(a + 0.15));
                g.endFill();
            }
            g.lineStyle(3, 0x553311, 0.8);
            g.beginFill(0xffffff, 0.3);
            g.drawCircle(0, 0, 30);
        },
        100.3, 110.6);
    auto panel = shape(
        [](Graphics& g) {
            g.lineStyle(2, 0x553311);
            g.beginFill(0x99cc66);
            g.drawRoundRect(0, 0, 150, 170, 20);
        },
        25.5, 25.5);
    auto badge = shape(
        [](Graphics& g) {
            g.beginFill(0x202020, 0.5);
            g.drawCircle(0, 0, 18);
        },
        172.6, 40.3);
    for (const auto& s : {ball, rays, panel, badge}) world->addChild(s);

    const std::uint64_t leftOutBefore = ShapePaint::itemsLeftOut();
    for (bool alpha : {true, false})
        for (int frame = 0; frame < 24; ++frame) {
            rays->setRotation(frame * 7.5);
            rays->setScaleX(1 + 0.01 * frame);
            ball->setY(60.25 + 0.7 * frame);
            if (frame % 6 == 5)
                background->fillRect({double(frame * 7 % 150), 0, 30, 220}, 0x80104080);
            BitmapData drawn(200, 220, alpha, 0xFF000000);
            drawn.draw(*world, {}, false);
            Renderer::setPlain(true);
            BitmapData plain(200, 220, alpha, 0xFF000000);
            plain.draw(*world, {}, false);
            Renderer::setPlain(false);
            ASSERT_EQ(differingPixels(drawn, plain), 0)
                << (alpha ? "with" : "without") << " alpha, frame " << frame;
        }
    // Once the panel is remembered, the rays wholly behind it are left out frame after frame.
    EXPECT_GT(ShapePaint::itemsLeftOut() - leftOutBefore, 2u * 20);
}
