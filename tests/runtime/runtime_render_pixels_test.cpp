/*
 * Draws small display trees into off-screen pictures and checks chosen pixels of the result. Most
 * tests build objects with make() and rect() and pass the root to shot(), which gives back a
 * picture on a transparent ground. Colours are then read with getPixel32() as unpremultiplied ARGB
 * and compared through expectPixel(), which allows for rounding, while pixels that must stay empty
 * are compared with 0 exactly. Sample points lie just inside and just outside the expected edges,
 * so a shape shifted, clipped or scaled wrongly fails. The stage test instead goes through
 * Renderer::renderStage().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

// The colour is 0xRRGGBB without alpha; opacity goes in separately, and the position is baked into
// the drawing, so the shape's own x and y stay free for a test to set.
std::shared_ptr<Shape> rect(std::uint32_t color, double x, double y, double w, double h,
                            double alpha = 1) {
    auto s = make<Shape>();
    s->graphics.beginFill(color, alpha);
    s->graphics.drawRect(x, y, w, h);
    s->graphics.endFill();
    return s;
}

// Draws `o` (its own transform and colour included) into a fresh transparent picture.
std::shared_ptr<BitmapData> shot(DisplayObject& o, int w = 20, int h = 20) {
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    // The object is hung under a plain holder and the holder is drawn, so that its own transform
    // and colour take part like those of any child.
    auto holder = make<Sprite>();
    // Parent and index are read before the move, because adding the object to the holder takes it
    // from its parent.
    auto parent = o.parent();
    int index = parent ? parent->getChildIndex(&o) : -1;
    holder->addChild(o.self());
    bd->draw(*holder, {}, false);
    holder->removeChild(&o);
    // Puts the object back at its old depth, so a test can take several shots of one tree; an
    // object that had no parent ends with none.
    if (parent) parent->addChildAt(o.self(), index);
    return bd;
}

// Channels of an unpremultiplied pixel agree within one step of rounding.
void expectPixel(std::uint32_t got, std::uint32_t want, int tolerance = 2) {
    // Alpha is compared like the colours, and a difference equal to the tolerance still passes.
    for (int shift : {24, 16, 8, 0}) {
        int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
        EXPECT_NEAR(g, w, tolerance) << std::hex << "got 0x" << got << " want 0x" << want;
    }
}

}  // namespace

using RuntimeRenderPixelsTest = RuntimeFixture;

TEST_F(RuntimeRenderPixelsTest, PixelsRoundTripUnpremultiplied) {
    BitmapData bd(4, 4, true, 0);
    for (std::uint32_t c : {0xFF102030u, 0x80FF0000u, 0x01FFFFFFu, 0x00000000u, 0xC0336699u}) {
        bd.setPixel32(1, 2, c);
        // Premultiplied storage keeps little colour under a low alpha: at alpha 1 a stored channel
        // can only be 0 or 1. Alphas below 16 therefore get a tolerance of 255, the others 1.
        expectPixel(bd.getPixel32(1, 2), c, c >> 24 < 16 ? 255 : 1);
    }
    // Reads outside the picture give 0; x 4 is the first column past a width of 4.
    EXPECT_EQ(bd.getPixel32(-1, 0), 0u);
    EXPECT_EQ(bd.getPixel32(4, 0), 0u);
    bd.setPixel32(9, 9, 0xFFFFFFFF);  // outside: ignored

    // An opaque picture ignores the alpha byte it is given: 0x00FF0000 reads back as 0xFFFF0000,
    // and the 0x12 in the fill below becomes 0xFF.
    BitmapData opaque(3, 3, false, 0x00FF0000);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);
    // The rectangle reaches past the 3 by 3 picture and is cut to columns and rows 1 and 2, so (0,
    // 0) keeps its red.
    opaque.fillRect({1, 1, 5, 5}, 0x12345678);
    EXPECT_EQ(opaque.getPixel32(2, 2), 0xFF345678u);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);

    // The clone has pixels of its own: blackening the original afterwards must not show in it.
    auto copy = opaque.clone();
    opaque.setPixel32(2, 2, 0xFF000000);
    EXPECT_EQ(copy->getPixel32(2, 2), 0xFF345678u);
    EXPECT_FALSE(copy->transparent());

    auto path = std::filesystem::temp_directory_path() / "pelmora_render_roundtrip.png";
    bd.setPixel32(3, 3, 0x80204060);
    ASSERT_TRUE(bd.savePng(path.string()));
    auto back = BitmapData::loadPng(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 4);
    expectPixel(back->getPixel32(3, 3), 0x80204060);
    std::filesystem::remove(path);
    // Loading a file that is gone gives null.
    EXPECT_EQ(BitmapData::loadPng(path.string()), nullptr);
}

TEST_F(RuntimeRenderPixelsTest, AlphaMultipliesDownToLeavesAndColourTransformsTint) {
    auto root = make<Sprite>();
    auto group = make<Sprite>();
    group->setAlpha(0.5);
    // The two squares cover x 0 to 10 and 5 to 15, so x 2 shows only red, x 12 only green and x 7
    // both.
    auto a = rect(0xFF0000, 0, 0, 10, 10);
    auto b = rect(0x00FF00, 5, 0, 10, 10);  // overlaps a inside the half-alpha group
    b->setAlpha(0.5);
    group->addChild(a);
    group->addChild(b);
    root->addChild(group);
    auto pic = shot(*root);
    expectPixel(pic->getPixel32(2, 2), 0x80FF0000);
    // The alphas multiply: 0.5 of the group times 0.5 of the square is 0.25, or 0x40.
    expectPixel(pic->getPixel32(12, 2), 0x4000FF00);
    // Not group-composited: the overlap shows the red through the green.
    std::uint32_t overlap = pic->getPixel32(7, 2);
    // Green at 0.25 over red at 0.5 leaves red 0.375 and green 0.25 of a total 0.625, so about 153
    // and 102 once unpremultiplied, both above 0x40.
    EXPECT_GT((overlap >> 16) & 0xFF, 0x40u);
    EXPECT_GT((overlap >> 8) & 0xFF, 0x40u);

    // A pressed darkening tint on a container reaches shapes, bitmaps and text alike.
    auto tinted = make<Sprite>();
    tinted->addChild(rect(0xC08040, 0, 0, 10, 10));
    auto bmp = make<Bitmap>(std::make_shared<BitmapData>(5, 5, true, 0xFF80C0FF));
    bmp->setXY(10, 0);
    tinted->addChild(bmp);
    ColorTransform dark;
    // Halving takes 0xC08040 to 0x604020 and 0x80C0FF to about 0x406080, with alpha untouched.
    dark.redMultiplier = dark.greenMultiplier = dark.blueMultiplier = 0.5;
    tinted->setColorTransform(dark);
    pic = shot(*tinted);
    expectPixel(pic->getPixel32(2, 2), 0xFF604020);
    expectPixel(pic->getPixel32(12, 2), 0xFF406080);

    // A colour keeps the alpha and replaces the channels; offsets add.
    ColorTransform white;
    white.setColor(0xFFFFFF);
    white.alphaMultiplier = 0.5;
    tinted->setColorTransform(white);
    pic = shot(*tinted);
    expectPixel(pic->getPixel32(2, 2), 0x80FFFFFF);
    expectPixel(pic->getPixel32(12, 2), 0x80FFFFFF);
}

TEST_F(RuntimeRenderPixelsTest, TextTakesTheColourTransformOfItsParents) {
    auto holder = make<Sprite>();
    auto t = make<TextField>();
    TextFormat f;
    f.size = 30;
    f.color = 0x000000;
    t->setDefaultTextFormat(f);
    t->setWidth(60);
    t->setHeight(40);
    t->setText("■");
    holder->addChild(t);
    // Finds the pixel with the highest alpha, whatever its colour, so the test need not know where
    // the glyph lands. A blank picture gives 0, the starting value.
    auto darkest = [&](BitmapData& pic) {
        std::uint32_t best = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                if ((pic.getPixel32(x, y) >> 24) > (best >> 24)) best = pic.getPixel32(x, y);
        return best;
    };
    auto plain = shot(*holder, 60, 40);
    expectPixel(darkest(*plain), 0xFF000000);
    ColorTransform green;
    // Replacing the colour is what makes black text green; a multiplier alone would leave 0 at 0.
    green.setColor(0x00FF00);
    holder->setColorTransform(green);
    auto pic = shot(*holder, 60, 40);
    expectPixel(darkest(*pic), 0xFF00FF00);
    // The text lies inside the gutter: nothing left of x 2 or above y 2.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(pic->getPixel32(0, y) >> 24, 0u);
    holder->setAlpha(0);
    EXPECT_EQ(darkest(*shot(*holder, 60, 40)), 0u);
}

TEST_F(RuntimeRenderPixelsTest, MasksClipAndAreNotDrawnNorAreHiddenObjects) {
    auto root = make<Sprite>();
    auto content = make<Sprite>();
    content->addChild(rect(0xFF0000, 0, 0, 20, 20));
    auto mask = rect(0x0000FF, 5, 5, 10, 10);
    // The mask now spans x 7 to 17 instead of 5 to 15. Pixels 6 and 16 tell the two apart: 6 must
    // be empty and 16 red.
    mask->setX(2);  // the mask's own transform counts
    root->addChild(content);
    root->addChild(mask);
    content->setMask(mask);
    auto hidden = rect(0x00FF00, 0, 0, 20, 20);
    hidden->setVisible(false);
    root->addChild(hidden);
    auto pic = shot(*root);
    EXPECT_EQ(pic->getPixel32(3, 3), 0u);
    expectPixel(pic->getPixel32(10, 10), 0xFFFF0000);
    EXPECT_EQ(pic->getPixel32(6, 10), 0u);
    expectPixel(pic->getPixel32(16, 10), 0xFFFF0000);
    EXPECT_EQ(pic->getPixel32(18, 10), 0u);
    // The content is pure red, so any blue in the low 16 bits would come from the mask and any
    // green from the hidden shape on top.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(pic->getPixel32(x, y) & 0xFFFF, 0u) << x << "," << y;  // no blue, no green
}

TEST_F(RuntimeRenderPixelsTest, ShapesDrawRoundCornersOutlinesAndTransforms) {
    auto s = make<Shape>();
    s->graphics.lineStyle(2, 0x000000);
    s->graphics.beginFill(0xDDDDDD);
    s->graphics.drawRoundRect(2, 2, 36, 36, 14);
    s->graphics.endFill();
    auto pic = shot(*s, 40, 40);
    EXPECT_EQ(pic->getPixel32(2, 2), 0u);                 // rounded corner left out
    expectPixel(pic->getPixel32(20, 20), 0xFFDDDDDD);     // fill
    // A 2-pixel line centred on the edge at 2 covers 1 to 3, so row 2 and column 2 lie inside it.
    expectPixel(pic->getPixel32(20, 2), 0xFF000000, 40);  // the 2-px outline on the edge
    expectPixel(pic->getPixel32(2, 20), 0xFF000000, 40);

    // Scale, mirror and rotation reach the pixels.
    auto holder = make<Sprite>();
    auto r = rect(0xFF0000, 0, 0, 10, 5);
    // Ten units mirrored and doubled run left from x 30 to x 10, hence red at 11 and nothing at 9.
    r->setScaleX(-2);
    r->setX(30);
    holder->addChild(r);
    auto q = rect(0x0000FF, 0, 0, 10, 2);
    // A quarter turn sends (x, y) to (-y, x), so the 10 by 2 bar covers x 3 to 5 and y 20 to 30.
    q->setRotation(90);
    q->setXY(5, 20);
    holder->addChild(q);
    pic = shot(*holder, 40, 40);
    expectPixel(pic->getPixel32(11, 2), 0xFFFF0000);
    EXPECT_EQ(pic->getPixel32(9, 2), 0u);
    expectPixel(pic->getPixel32(4, 25), 0xFF0000FF);
    EXPECT_EQ(pic->getPixel32(6, 25), 0u);
}

TEST_F(RuntimeRenderPixelsTest, BitmapsScaleWithOrWithoutSmoothing) {
    // One black and one white pixel become eight columns each. Without smoothing the step stays
    // hard and no column is grey; with it, several columns blend.
    auto data = std::make_shared<BitmapData>(2, 1, true, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    for (bool smooth : {false, true}) {
        auto b = make<Bitmap>(data, smooth);
        b->setScaleX(8);
        auto pic = shot(*b, 16, 1);
        int greys = 0;
        for (int x = 0; x < 16; ++x) {
            std::uint32_t v = pic->getPixel32(x, 0) & 0xFF;
            if (v > 8 && v < 247) ++greys;
        }
        if (smooth)
            EXPECT_GT(greys, 2);
        else
            EXPECT_EQ(greys, 0);
    }
    // draw() with smoothing smooths bitmaps that do not ask for it.
    auto b = make<Bitmap>(data, false);
    auto pic = std::make_shared<BitmapData>(16, 1, true, 0);
    // The scale and smoothing go to draw() here, not to the bitmap. Column 8 is the first right of
    // the seam, so it must be a blend.
    pic->draw(*b, Matrix::scale(8, 1), true);
    EXPECT_GT(pic->getPixel32(8, 0) & 0xFF, 8u);
    EXPECT_LT(pic->getPixel32(8, 0) & 0xFF, 247u);
}

TEST_F(RuntimeRenderPixelsTest, StageRenderFillsWithItsColourAndMapsTheView) {
    Stage& st = Runtime::get().stage();
    st.color = 0x101010;
    st.addChild(rect(0xFF0000, 0, 0, 320, 560));
    BitmapData target(64, 112, false, 0);
    // The view is ten times the target's size, so the 320 by 560 rectangle covers 32 by 56 pixels.
    Renderer::renderStage(st, target, {0, 0, 640, 1120});
    expectPixel(target.getPixel32(10, 10), 0xFFFF0000);
    expectPixel(target.getPixel32(40, 10), 0xFF101010);
    expectPixel(target.getPixel32(10, 80), 0xFF101010);
    // A wider view shows the spare space beside the design.
    Renderer::renderStage(st, target, {-640, 0, 1280, 1120});
    expectPixel(target.getPixel32(10, 10), 0xFF101010);
    expectPixel(target.getPixel32(33, 10), 0xFFFF0000);
}
