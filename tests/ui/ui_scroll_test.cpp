#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/input/PointerInput.h"
#include "support/RuntimeFixture.h"
#include "support/TestBoxes.h"
#include "support/TestScene.h"
#include "ui/MyClickManager.h"
#include "ui/MyScroll.h"

namespace {

// A list of `rows` clips of 100 px under a 400 px high view at y 100 to 500, on a scene whose
// background covers the stage.
class UiScrollTest : public RuntimeFixture {
  protected:
    void build(int rows, bool masked = true, bool onAScene = true) {
        rt::PointerInput::get().reset();
        scene = onAScene ? rt::make<TestScene>() : rt::make<rt::Sprite>();
        scene->addChild(box("background", 0, 0, 640, 1120));
        list = rt::make<rt::Clip>();
        list->setY(100);
        for (int i = 0; i < rows; ++i) {
            auto row = box<rt::Clip>("row", 0, i * 100.0, 600, 90);
            list->addChild(row);
            this->rows.push_back(row);
        }
        auto view = rt::make<rt::Shape>();
        view->graphics.beginFill(0);
        view->graphics.drawRect(0, 100, 640, 400);
        view->graphics.endFill();
        scene->addChild(list);
        scene->addChild(view);
        if (masked) list->setMask(view);
        rt::Runtime::get().stage().addChild(scene);
        scroll = std::make_unique<MyScroll>(list.get());
        scroll->_start();
    }
    // Frames with the scroller's step, as its owner runs it.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frame();
            scroll->play_loop();
        }
    }
    rt::PointerInput& in() { return rt::PointerInput::get(); }
    std::shared_ptr<rt::Sprite> scene;
    std::shared_ptr<rt::Clip> list;
    std::vector<std::shared_ptr<rt::Clip>> rows;
    std::unique_ptr<MyScroll> scroll;
};

TEST_F(UiScrollTest, LimitsFromTheMaskAndTheContent) {
    build(10);  // content 990 px
    EXPECT_DOUBLE_EQ(scroll->MAX_Y, 100);
    EXPECT_DOUBLE_EQ(scroll->MIN_Y, 500 - 990);
    EXPECT_DOUBLE_EQ(scroll->DISTANCE, 590);
    EXPECT_EQ(*scroll->VIEW_AREA_MIN_Y, 100);
    EXPECT_EQ(*scroll->VIEW_AREA_MAX_Y, 500);
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);
    // The hit area lies under all content and covers it.
    ASSERT_EQ(list->getChildAt(0), scroll->tgHitArea.get());
    EXPECT_EQ(list->hitArea(), scroll->tgHitArea.get());
    EXPECT_FALSE(scroll->tgHitArea->visible());
    EXPECT_DOUBLE_EQ(scroll->tgHitArea->height(), 990);
    scroll->OrderDepth(0);
    EXPECT_DOUBLE_EQ(list->y(), -490);  // MIN_Y
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 0);
}

TEST_F(UiScrollTest, DragStartsPastTenPixelsAndFollowsThePointer) {
    build(10);
    in().press(300, 300);
    in().move(380, 290);  // 10 px up, and sideways: no drag
    step();
    EXPECT_DOUBLE_EQ(list->y(), 100);
    EXPECT_EQ(scroll->mouseDownFlg, 1);
    in().move(300, 289);  // 11 px: the whole distance at once
    EXPECT_EQ(scroll->mouseDownFlg, 3);
    EXPECT_DOUBLE_EQ(list->y(), 89);
    in().move(300, 189);
    EXPECT_DOUBLE_EQ(list->y(), -11);
    // No limits while the pointer is down; moves off the list (below the view) do nothing.
    in().move(300, 450);
    EXPECT_DOUBLE_EQ(list->y(), 250);
    in().move(300, 800);
    EXPECT_DOUBLE_EQ(list->y(), 250);
}

TEST_F(UiScrollTest, FlingDecaysAndAPressStopsIt) {
    build(30);
    in().press(300, 400);
    in().move(300, 380);
    in().move(300, 360);  // last step 20 px up
    in().release(300, 360);
    const double released = list->y();
    step(80);
    // 20 x 0.92 + 20 x 0.92^2 + ... until the velocity falls under 0.2 px.
    EXPECT_NEAR(released - list->y(), 227.7, 0.5);
    EXPECT_EQ(scroll->loopMovementY, 0);

    in().press(300, 400);
    in().move(300, 380);
    in().move(300, 360);
    in().release(300, 360);
    step(3);
    const double moving = list->y();
    in().press(300, 300);
    step(5);
    EXPECT_DOUBLE_EQ(list->y(), moving);
}

TEST_F(UiScrollTest, SpringsBackAndSettlesOnTheLimit) {
    build(10);
    in().press(300, 300);
    in().move(300, 330);
    in().move(300, 360);  // 60 px below the top limit, moving down
    in().move(200, 360);
    in().release(200, 360);  // the last step was sideways: a slow release
    step(200);
    EXPECT_GE(list->y(), 100);
    EXPECT_LT(list->y(), 100 + 0.2 * 8 / 0.92);
    const double rest = list->y();
    step(5);
    EXPECT_DOUBLE_EQ(list->y(), rest);

    // A fast fling past the bottom limit springs back to it.
    scroll->OrderDepth(0.1);
    in().press(300, 480);
    for (int y = 460; y >= 120; y -= 20) in().move(300, y);
    in().release(300, 120);
    ASSERT_LT(list->y(), scroll->MIN_Y);
    step(300);
    EXPECT_LE(list->y(), scroll->MIN_Y);
    EXPECT_GE(list->y(), scroll->MIN_Y - 1.74);
}

TEST_F(UiScrollTest, ReleaseOutsideTheListEndsTheDrag) {
    build(10);
    in().press(300, 300);
    in().move(300, 250);
    in().release(630, 700);  // the finger lifts off the list, on the scene's background
    EXPECT_EQ(scroll->mouseDownFlg, 0);
    in().press(300, 300);
    in().move(300, 250);
    in().leave();
    EXPECT_EQ(scroll->mouseDownFlg, 0);
}

TEST_F(UiScrollTest, TheScrollerFindsTheSceneAboveItsListByItself) {
    // A scene two levels up; a plain container at the top is no scene.
    for (bool onAScene : {true, false}) {
        SCOPED_TRACE(onAScene);
        build(3, true, onAScene);
        auto holder = rt::make<rt::Sprite>();
        scene->addChild(holder);
        holder->addChild(list);
        MyScroll nested(list.get());
        EXPECT_EQ(nested.scene.lock().get(), onAScene ? scene.get() : nullptr);
        rt::Runtime::get().stage().removeChild(scene.get());
        rows.clear();
    }
}

TEST_F(UiScrollTest, ShortContentStaysWhereItIs) {
    build(2);
    EXPECT_DOUBLE_EQ(scroll->MIN_Y, 100);
    EXPECT_DOUBLE_EQ(scroll->MAX_Y, 100);
    in().press(300, 150);
    in().move(300, 120);
    in().move(300, 100);
    in().release(300, 100);
    EXPECT_DOUBLE_EQ(list->y(), 50);
    step(200);
    EXPECT_NEAR(list->y(), 100, 1.74);
}

TEST_F(UiScrollTest, RowsFarOutsideTheViewAreHidden) {
    build(20);
    scroll->OrderDepth(0.5);  // y = MIN + DISTANCE / 2
    step();
    const double y = list->y();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double p = rows[i]->y() + y;
        const bool shown = !(p + 90 < 100 || p - 90 > 500);
        EXPECT_EQ(rows[i]->visible(), shown) << i;
    }
    // Without a mask nothing is culled and the limits lie around the list's own y.
    rows.clear();
    rt::Runtime::get().stage().removeChildren();
    build(20, false);
    EXPECT_DOUBLE_EQ(scroll->MAX_Y, 100);
    EXPECT_DOUBLE_EQ(scroll->MIN_Y, 100 - 1990);
    scroll->OrderDepth(0);
    step();
    for (auto& r : rows) EXPECT_TRUE(r->visible());
}

TEST_F(UiScrollTest, PositionBarFollowsAndSetsTheScroll) {
    build(10);  // MIN_Y -490, MAX_Y 100
    MyClickManager clicks(-0.3);
    auto area = box("area", 610, 100, 30, 400);
    auto bar = rt::make<rt::Sprite>();
    bar->graphics.beginFill(0x333333);
    bar->graphics.drawRect(610, -20, 30, 40);  // centred on its own y
    bar->graphics.endFill();
    auto up = box("up", 560, 520, 40, 40);
    auto downBtn = box("down", 600, 520, 40, 40);
    for (auto& o : {area, bar, up, downBtn}) scene->addChild(o);
    scroll->toUseDepthMeter(clicks, bar.get(), area.get(), up.get(), downBtn.get());
    DepthManager& dm = *scroll->depthManager;
    EXPECT_DOUBLE_EQ(dm.MIN_Y, 120);
    EXPECT_DOUBLE_EQ(dm.MAX_Y, 480);
    EXPECT_FALSE(bar->mouseEnabled());

    scroll->OrderDepth(0.5);
    EXPECT_DOUBLE_EQ(bar->y(), 300);
    scroll->OrderDepth(0);  // the end of the content in view: the bar at the bottom
    EXPECT_DOUBLE_EQ(bar->y(), 480);
    // Dragging the bar to the middle of its way scrolls to the middle.
    in().press(620, 300);
    in().move(620, 300.5);
    frame();
    EXPECT_DOUBLE_EQ(bar->y(), 300.5);
    EXPECT_NEAR(scroll->getNowPercent(), (480 - 300.5) / 360, 1e-9);
    in().move(620, 105);  // past the bar's way: it stops at its top
    frame();
    EXPECT_DOUBLE_EQ(bar->y(), 120);
    EXPECT_DOUBLE_EQ(list->y(), 100);
    in().release(620, 110);
    // The down button moves 5 % towards the end.
    in().press(610, 530);
    in().release(610, 530);
    frame();
    EXPECT_NEAR(scroll->getNowPercent(), 0.95, 1e-9);
    in().press(570, 530);
    in().release(570, 530);
    frame();
    EXPECT_NEAR(scroll->getNowPercent(), 1, 1e-9);

    scroll->toEjectDepthMeter();
    EXPECT_FALSE(clicks.hitCheck(area.get()));
    EXPECT_FALSE(clicks.hitCheck(up.get()));
}

TEST_F(UiScrollTest, ClicksInsideTheListStillArrive) {
    build(10);
    MyClickManager clicks(-0.3);
    int clicked = 0;
    clicks.addEventListener(rows[2].get(), [&](rt::MouseEvent&) { ++clicked; });
    in().press(300, 330);  // on row 2 (y 300 to 390 with the list at 100)
    in().move(300, 345);   // a short drag that the row follows
    in().release(300, 345);
    step();
    EXPECT_EQ(clicked, 1);
}

TEST_F(UiScrollTest, RemoveLeavesTheListAsItWas) {
    build(10);
    scroll->_remove();
    EXPECT_EQ(list->hitArea(), nullptr);
    EXPECT_EQ(list->numChildren(), 10);
    in().press(300, 300);
    in().move(300, 200);
    EXPECT_DOUBLE_EQ(list->y(), 100);
}
}  // namespace
