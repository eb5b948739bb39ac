/*
 * Checks how a SqlErrorOverlay model drives the clip that attach() ties to a root sprite. The
 * tests call show() on the model, then look the clip up by name under the root and read its
 * geometry, button and child index. The suspended flag reaches the clip through a callback, so a
 * test can flip it between ticks.
 */
#include <gtest/gtest.h>

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "state/store/SqlErrorOverlayClip.h"

namespace {
class StateStoreOverlayClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        root = rt::make<rt::Sprite>();
        // With one child already there, the top index differs from 0.
        root->addChild(rt::make<rt::Sprite>());
        SqlErrorOverlayClip::attach(
            model, {root, [] { return 640; }, [] { return 1270; }, [this] { return suspended; }});
    }
    SqlErrorOverlayClip* clip() {
        return dynamic_cast<SqlErrorOverlayClip*>(root->getChildByName("sqlErrorOverlay"));
    }
    void click(rt::DisplayObject* target) {
        rt::MouseEvent e(rt::MouseEvent::CLICK, true, 1, 1);
        target->dispatchEvent(e);
    }

    std::shared_ptr<rt::Sprite> root;
    SqlErrorOverlay model;
    bool suspended = false;
};
}  // namespace

TEST_F(StateStoreOverlayClipTest, CoversTheDisplayAreaOnTopAndRunsTheLatestButton) {
    int first = 0, second = 0;
    model.show("message<br>line", "one", [&] { ++first; });
    ASSERT_NE(clip(), nullptr);
    EXPECT_EQ(root->getChildIndex(clip()), root->numChildren() - 1);
    EXPECT_DOUBLE_EQ(clip()->x(), 0);
    // (1120 - 1270) / 2 = -75: the sheet overhangs a height of 1120 by 75 at the top and 75 at the
    // bottom.
    EXPECT_DOUBLE_EQ(clip()->y(), (1120 - 1270) / 2.0);
    const rt::Rect sheet = clip()->bitmap->graphics.bounds();
    EXPECT_DOUBLE_EQ(sheet.width, 640);
    EXPECT_DOUBLE_EQ(sheet.height, 1270);
    EXPECT_TRUE(clip()->errBtn->visible());
    EXPECT_DOUBLE_EQ(clip()->errBtn->x(), 100);
    EXPECT_DOUBLE_EQ(clip()->errBtn->y(), 50 + clip()->textF->height());

    model.show("again", "two", [&] { ++second; });
    click(clip()->errBtn.get());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    model.show("no button");
    EXPECT_FALSE(clip()->errBtn->visible());
    // The event goes straight to the hidden button, so this shows that its action is gone too, not
    // just its picture.
    click(clip()->errBtn.get());
    EXPECT_EQ(second, 1);
}

TEST_F(StateStoreOverlayClipTest, ReturnsToTheTopEachFrameUnlessSuspended) {
    model.show("message");
    // Added after show(), this sibling covers the overlay until a tick raises it again.
    root->addChild(rt::make<rt::Sprite>());
    suspended = true;
    rt::Runtime::get().tick();
    EXPECT_NE(root->getChildIndex(clip()), root->numChildren() - 1);
    suspended = false;
    rt::Runtime::get().tick();
    EXPECT_EQ(root->getChildIndex(clip()), root->numChildren() - 1);
}
