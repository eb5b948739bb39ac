// The window redraws only when what it would draw changes: every change the renderer would show
// changes the signature, and what it would not show leaves it alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/DrawSignature.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

// A little of everything the renderer draws: a panel, a picture, a label, a masked group.
class RuntimeRenderSignatureTest : public RuntimeFixture {
  protected:
    // Tests start with the same tree that fresh() rebuilds for each change in the loops below.
    void SetUp() override { fresh(); }
    // A new runtime with the tree below.
    void fresh() {
        // The base set-up comes first and the stage is fetched after it, since the tree must hang
        // on the new runtime's stage.
        RuntimeFixture::SetUp();
        Stage& st = Runtime::get().stage();
        panel = make<Shape>();
        panel->graphics.beginFill(0x336699);
        panel->graphics.drawRoundRect(10, 10, 200, 100, 20);
        st.addChild(panel);
        picture = make<Bitmap>(std::make_shared<BitmapData>(16, 16, true, 0xFFFF0000));
        st.addChild(picture);
        label = make<TextField>();
        label->setText("天ぷら");
        st.addChild(label);
        group = make<Sprite>();
        hidden = make<Shape>();
        hidden->graphics.beginFill(0xFFFFFF);
        hidden->graphics.drawCircle(0, 0, 5);
        // Starts invisible so that showing it counts as a change while moving or redrawing it does
        // not.
        hidden->setVisible(false);
        group->addChild(hidden);
        st.addChild(group);
        mask = make<Shape>();
        mask->graphics.beginFill(0);
        mask->graphics.drawRect(0, 0, 50, 50);
        st.addChild(mask);
        group->setMask(mask);
        // A parked clip's kind of thing: a turning shape far outside every view.
        far = make<Shape>();
        far->graphics.beginFill(0xFFFFFF);
        // The circle sits off the origin, so turning the shape really moves it. It reaches at most
        // 34 + 8 = 42 units from the shape's position, so at (-2700, -2500) no angle brings it
        // into view.
        far->graphics.drawCircle(0, -34, 8);
        far->setXY(-2700, -2500);
        st.addChild(far);
    }
    // Signs what the stage's visible area would look like in a picture of 640 by 1120 pixels.
    std::uint64_t signature() {
        Stage& st = Runtime::get().stage();
        return DrawSignature::of(st, st.visibleRect(), 640, 1120);
    }
    // The changes below reach these through the fixture when they run, so they act on the tree
    // fresh() built last, although the lists are made only once.
    std::shared_ptr<Shape> panel, hidden, mask, far;
    std::shared_ptr<Bitmap> picture;
    std::shared_ptr<TextField> label;
    std::shared_ptr<Sprite> group;
};

// One named edit of the tree; the name appears in the failure message.
struct Change {
    const char* what;
    std::function<void()> apply;
};

}  // namespace

TEST_F(RuntimeRenderSignatureTest, EveryShownChangeChangesItAndNothingElseDoes) {
    // Each entry must change the signature by itself. That includes assigning a shape a copy of
    // its own drawing and adding an empty shape, and it holds for objects both entering and
    // leaving the view.
    const std::vector<Change> shown = {
        {"move", [&] { panel->setX(11); }},
        {"scale", [&] { picture->setScaleX(2); }},
        {"turn", [&] { label->setRotation(5); }},
        {"fade", [&] { panel->setAlpha(0.5); }},
        {"tint",
         [&] {
             ColorTransform ct;
             ct.redMultiplier = 0.5;
             picture->setColorTransform(ct);
         }},
        {"hide", [&] { label->setVisible(false); }},
        {"show a hidden child", [&] { hidden->setVisible(true); }},
        {"redraw a shape", [&] { panel->graphics.drawCircle(5, 5, 5); }},
        {"copy a drawing over a shape", [&] { panel->graphics = Graphics(panel->graphics); }},
        {"new pixels", [&] { picture->bitmapData->setPixel32(1, 1, 0xFF00FF00); }},
        {"another picture", [&] { picture->bitmapData = std::make_shared<BitmapData>(16, 16); }},
        {"smoothing", [&] { picture->smoothing = true; }},
        {"new text", [&] { label->setText("えび"); }},
        {"text box", [&] { label->setWidth(300); }},
        {"text background", [&] { label->background = true; }},
        {"move the mask", [&] { mask->setY(3); }},
        {"reorder", [&] { Runtime::get().stage().setChildIndex(panel.get(), 2); }},
        {"add", [&] { group->addChild(make<Shape>()); }},
        {"remove", [&] { Runtime::get().stage().removeChild(label.get()); }},
        {"stage colour", [&] { Runtime::get().stage().color = 0x123456; }},
        {"bring a far shape into view", [&] { far->setXY(100, 100); }},
        {"move a shape out of view", [&] { panel->setX(-1000); }},
    };
    for (const auto& c : shown) {
        fresh();  // a new tree for each change
        // Read twice before the change: a signature that differed between two reads of the same
        // tree would make the check after the change pass for nothing.
        const std::uint64_t before = signature();
        EXPECT_EQ(signature(), before) << "reading it twice";
        c.apply();
        EXPECT_NE(signature(), before) << c.what;
    }

    // These touch what is not drawn: names, input flags, anything under an invisible object, and a
    // shape that stays out of view. At (-2000, 3000) the far shape's reach of 42 units is still
    // well outside.
    const std::vector<Change> unseen = {
        {"rename", [&] { panel->setName("board"); }},
        {"input flag", [&] { picture->setMouseEnabled(false); }},
        {"move a hidden child", [&] { hidden->setX(40); }},
        {"redraw a hidden child", [&] { hidden->graphics.drawRect(0, 0, 4, 4); }},
        {"turn a shape outside the view", [&] { far->setRotation(30); }},
        {"move it elsewhere outside", [&] { far->setXY(-2000, 3000); }},
        {"redraw it", [&] { far->graphics.drawCircle(24, -24, 7); }},
        {"fade it", [&] { far->setAlpha(0.3); }},
        {"hide it", [&] { far->setVisible(false); }},
    };
    for (const auto& c : unseen) {
        // Rebuilt for each entry, so one edit cannot hide or cause the effect of another.
        fresh();
        const std::uint64_t before = signature();
        c.apply();
        EXPECT_EQ(signature(), before) << c.what;
    }
}

TEST_F(RuntimeRenderSignatureTest, WhatLiesOutsideOneViewCountsInALargerOne) {
    Stage& st = Runtime::get().stage();
    // With its reach of 42 units the shape stays between x -102 and -18 at any angle: always left
    // of the stage, always inside the view that starts at -200.
    far->setXY(-60, 500);  // left of the stage, in the margin of a wide window's view
    const Rect stageOnly{0, 0, 640, 1120}, wide{-200, 0, 1040, 1120};
    const std::uint64_t narrow = DrawSignature::of(st, stageOnly, 640, 1120);
    const std::uint64_t broad = DrawSignature::of(st, wide, 1040, 1120);
    // Both signatures are taken before this turn. It moves the circle's centre from x -60 to about
    // -36, which only the wide view can show.
    far->setRotation(45);
    EXPECT_EQ(DrawSignature::of(st, stageOnly, 640, 1120), narrow);
    EXPECT_NE(DrawSignature::of(st, wide, 1040, 1120), broad);
}

TEST_F(RuntimeRenderSignatureTest, AnotherSizeOrViewIsAnotherPicture) {
    Stage& st = Runtime::get().stage();
    const std::uint64_t at = DrawSignature::of(st, st.visibleRect(), 640, 1120);
    // First the same view at three quarters of the pixel size, then a shorter view at the same
    // pixel size; each must count although the tree is untouched.
    EXPECT_NE(DrawSignature::of(st, st.visibleRect(), 480, 840), at);
    EXPECT_NE(DrawSignature::of(st, {0, 0, 640, 1000}, 640, 1120), at);
}
