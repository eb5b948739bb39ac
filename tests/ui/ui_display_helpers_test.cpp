/*
 * Checks static helpers of the ui classes on live display objects and bitmaps: switching pointer
 * input, stopping clips, recolouring, capturing, stage coordinates, random draws and elapsed time.
 * Hit tests start at the stage, so the popup has to be attached there first, while captures work
 * on detached objects. Random numbers and time come from runtime-wide state, which the tests
 * control by seeding the generator and advancing the clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "runtime/display/Clip.h"
#include "runtime/input/PointerInput.h"
#include "runtime/loop/Random.h"
#include "support/RuntimeFixture.h"
#include "support/TestBoxes.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"
#include "ui/Tutility.h"
#include "ui/Utility.h"

namespace {
std::string hitName(double x, double y) {
    auto t = rt::PointerInput::hitTest(rt::Runtime::get().stage(), x, y);
    return t ? t->name() : "";
}

using UiDisplayHelpersTest = RuntimeFixture;

TEST_F(UiDisplayHelpersTest, ToEnabledSwitchesAWholePopup) {
    auto popup = box("popup", 0, 0, 300, 300);
    auto ok = box("ok", 10, 10, 50, 50);
    auto off = box("off", 100, 10, 50, 50);
    off->setMouseEnabled(false);
    popup->addChild(ok);
    popup->addChild(off);
    rt::Runtime::get().stage().addChild(popup);
    // The point (20, 20) lies on ok and (200, 200) on the popup's bare area; both must fall
    // through to the stage. The children's own flags have to survive the switch, or off would come
    // back enabled.
    Tutility::toEnabled(popup.get(), false);
    EXPECT_EQ(hitName(20, 20), "stage");  // buttons with their own flag on are off too
    EXPECT_EQ(hitName(200, 200), "stage");
    Tutility::toEnabled(popup.get(), true);
    EXPECT_EQ(hitName(20, 20), "ok");
    EXPECT_EQ(hitName(110, 20), "popup");  // a child switched off stays off
}

TEST_F(UiDisplayHelpersTest, StopAllMovieClipsWalksThroughPlainContainers) {
    auto top = rt::make<rt::Clip>();
    // Not a clip itself, so a walk that descended through clips alone would miss inner.
    auto plain = rt::make<rt::Sprite>();
    auto inner = rt::make<rt::Clip>();
    auto shape = rt::make<rt::Shape>();
    top->addChild(plain);
    top->addChild(shape);
    plain->addChild(inner);
    ASSERT_TRUE(top->isPlaying());
    ASSERT_TRUE(inner->isPlaying());
    Tutility::_stopAllMovieClips(top.get());
    EXPECT_FALSE(top->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
}

TEST_F(UiDisplayHelpersTest, ChangeColorMakesAFlatSilhouetteAndBack) {
    auto cell = box("cell", 0, 0, 4, 4, 0xFF0000, 0.5);
    cell->setAlpha(0.3);
    // The cell is captured through a parent so that its own colour transform and alpha take part
    // in the drawing.
    auto holder = rt::make<rt::Sprite>();
    holder->addChild(cell);
    Tutility::changeColor(cell.get(), "0x000000", 1);
    auto pic = Tutility::mcToBitmapData(holder.get(), 0, 0, 4, 4, 1);
    const std::uint32_t p = pic->getPixel32(1, 1);
    EXPECT_EQ(p & 0xFFFFFF, 0u);           // black
    // 0.5 x 255 is about 128; with the 0.3 opacity still in force it would be near 38.
    EXPECT_NEAR(double(p >> 24), 128, 2);  // its own half alpha, the opacity now 1
    // Amount 0 clears the tint but leaves alpha at 1, not at the earlier 0.3.
    Tutility::changeColor(cell.get(), "0x000000", 0);
    EXPECT_TRUE(cell->colorTransform().isIdentityColor());
    EXPECT_DOUBLE_EQ(cell->alpha(), 1);
    Tutility::changeColor(cell.get(), "0x336699", 0.5);
    // The multiplier is 1 - amount and the offset is the colour component times the amount: green
    // 0x66 is 102, giving 51.
    EXPECT_DOUBLE_EQ(cell->colorTransform().redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(cell->colorTransform().greenOffset, 0x66 * 0.5);
    // Not a colour code: nothing changes.
    const auto before = cell->colorTransform();
    Tutility::changeColor(cell.get(), "black", 1);
    EXPECT_EQ(cell->colorTransform(), before);
}

TEST_F(UiDisplayHelpersTest, McToBitmapDataCapturesAroundTheOrigin) {
    // A picture clip whose origin is its centre, captured as the share popup does.
    auto clip = rt::make<rt::Sprite>();
    clip->graphics.beginFill(0x00FF00);
    clip->graphics.drawRect(-5, -5, 10, 10);
    clip->graphics.endFill();
    clip->setXY(300, 300);  // its own place does not matter
    // The rectangle is in the clip's own coordinates, so (-5, -5) lands on pixel (0, 0).
    auto pic = Tutility::mcToBitmapData(clip.get(), -5, -5, 10, 10, 1);
    ASSERT_EQ(pic->width(), 10);
    EXPECT_EQ(pic->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(pic->getPixel32(9, 9), 0xFF00FF00u);
    // Sizes are cut to whole pixels, but never to 0, as the 0.4 case below shows. The art ends at
    // x 5, so column 7 is empty.
    auto cut = Tutility::mcToBitmapData(clip.get(), 0, 0, 10.7, 5.2, 1);
    EXPECT_EQ(cut->width(), 10);
    EXPECT_EQ(cut->height(), 5);
    EXPECT_EQ(cut->getPixel32(7, 0), 0u);  // outside the art: transparent
    auto half = Tutility::mcToBitmapData(clip.get(), -5, -5, 10, 10, 0.5);
    EXPECT_EQ(half->width(), 5);
    auto tiny = Tutility::mcToBitmapData(clip.get(), 0, 0, 0.4, 0.4, 1);
    EXPECT_EQ(tiny->width(), 1);
}

TEST_F(UiDisplayHelpersTest, GrayscaleFilterAveragesVisiblePixels) {
    rt::BitmapData src(3, 1);
    src.setPixel32(0, 0, 0xFFC86400);  // (200, 100, 0)
    src.setPixel32(1, 0, 0xFF010102);  // (1, 1, 2)
    src.setPixel32(2, 0, 0x00000000);
    auto grey = Sutility::grayscale_filter(src);
    // The plain mean, cut to a whole number: 300 / 3 = 100 = 0x64, and 4 / 3 gives 1.
    EXPECT_EQ(grey->getPixel32(0, 0), 0xFF646464u);
    EXPECT_EQ(grey->getPixel32(1, 0), 0xFF010101u);
    EXPECT_EQ(grey->getPixel32(2, 0), 0u);
    EXPECT_EQ(src.getPixel32(0, 0), 0xFFC86400u);  // the source stays
}

TEST_F(UiDisplayHelpersTest, GlobalPointThroughEveryAncestor) {
    auto outer = box("outer", 100, 50, 10, 10);
    outer->setScaleX(2);
    auto inner = box("inner", 10, 20, 10, 10);
    outer->addChild(inner);
    rt::Runtime::get().stage().addChild(outer);
    // The outer scale applies to the inner offset: x = 100 + 2 x 10, y = 50 + 20.
    const rt::Point p = MyUtil::getGlobalPoint(inner.get());
    EXPECT_DOUBLE_EQ(p.x, 120);
    EXPECT_DOUBLE_EQ(p.y, 70);
}

TEST_F(UiDisplayHelpersTest, RandomDrawsIncludeBothEnds) {
    rt::seedRandom(2024);
    std::set<int> seen;
    // The fixed seed makes the 600 draws repeatable, so this check cannot fail by chance from run
    // to run.
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(MyUtil::xGetRandom(1, 1), 1);
        seen.insert(MyUtil::xGetRandom(0, 5));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
    rt::seedRandom(5);
    const int a = MyUtil::xGetRandom(1, 100);
    rt::seedRandom(5);
    EXPECT_EQ(MyUtil::xGetRandom(1, 100), a);
}

TEST_F(UiDisplayHelpersTest, ElapsedTimeNeverNegative) {
    const double now = rt::Clock::wallMs();
    // Now minus -1 would be positive, so a negative start is a case of its own, apart from the
    // clamp for a start in the future.
    EXPECT_EQ(MyUtil::getElapsedTime(-1), 0);
    EXPECT_EQ(MyUtil::getElapsedTime(now + 5000), 0);  // the clock went back
    EXPECT_EQ(MyUtil::getElapsedTime(now - 5000), 5000);
    rt::Clock::advance(1500);
    EXPECT_EQ(MyUtil::getElapsedTime(now), 1500);
    EXPECT_TRUE(std::isnan(MyUtil::getElapsedTime(std::nan(""))));
    EXPECT_EQ(Utility::_abs2pt(3, 10), 7);
    EXPECT_EQ(Utility::_abs2pt(-2.5, -4), 1.5);
}
}  // namespace
