#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/input/PointerInput.h"
#include "support/AppFixture.h"
#include "support/RuntimeFixture.h"
#include "support/TestBoxes.h"
#include "support/TestScene.h"
#include "ui/MyClickManager.h"

using rt::MouseEvent;

namespace {
// Red multiplier and offset of an object's colour transform, as "m/o".
std::string tint(const rt::DisplayObject& o) {
    const auto& ct = o.colorTransform();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f/%.0f", ct.redMultiplier, ct.redOffset);
    return buf;
}

// A screen with a button inside a panel, both on the stage.
class UiClickTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        rt::PointerInput::get().reset();
        panel = box("panel", 0, 0, 300, 300);
        button = box("button", 10, 10, 50, 50);
        other = box("other", 200, 200, 50, 50);
        panel->addChild(button);
        panel->addChild(other);
        rt::Runtime::get().stage().addChild(panel);
    }
    // A callback that writes "who:type@tick" into the log.
    MyClick::Callback note(const std::string& who) {
        return [this, who](MouseEvent& e) {
            log.push_back(who + ":" + e.type + "@" +
                          std::to_string(rt::Runtime::get().tickCount()));
        };
    }
    rt::PointerInput& in() { return rt::PointerInput::get(); }
    std::shared_ptr<rt::Sprite> panel, button, other;
    MyClickManager mgr{-0.3};
};

TEST_F(UiClickTest, NestedTargetsGetDeferredCallbacksInnermostFirst) {
    mgr.addEventListener(button.get(), note("button"));
    mgr.addEventListenerDownUp(panel.get(), note("panel-down"), note("panel-up"));
    frame();
    in().press(20, 20);
    EXPECT_TRUE(log.empty());  // never inside the platform's dispatch
    EXPECT_EQ(tint(*button), "0.70/0");
    EXPECT_EQ(tint(*panel), "0.70/0");
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"panel-down:mouseDown@1"}));
    log.clear();
    in().release(20, 20);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tint(*button), "1.00/0");
    rt::Runtime::get().advanceTime(1);
    EXPECT_EQ(log, (std::vector<std::string>{"button:mouseUp@2", "panel-up:mouseUp@2"}));
}

TEST_F(UiClickTest, RollOutEndsThePressAndCancelsTheClick) {
    mgr.addEventListener(button.get(), note("button"));
    mgr.addEventListenerOut(button.get(), note("button-out"));
    mgr.addEventListenerDownUp(panel.get(), note("panel-down"), note("panel-up"));
    in().press(20, 20);
    frame();
    log.clear();
    in().move(150, 150);  // off the button, still on the panel
    EXPECT_EQ(tint(*button), "1.00/0");
    EXPECT_EQ(tint(*panel), "0.70/0");
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"button-out:rollOut@1"}));
    log.clear();
    in().move(20, 20);  // back over the button: still not pressed
    in().release(20, 20);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"panel-up:mouseUp@2"}));
    EXPECT_EQ(mgr.find(button.get())->down_flg, 0);
}

TEST_F(UiClickTest, PressCallbackAtPressAndNothingAtRelease) {
    mgr.addEventListenerDown(button.get(), note("down"));
    mgr.setDownMeido(button.get(), 0);
    auto ct = button->colorTransform();
    ct.redOffset = 40;  // an earlier colour change is reset by the press
    ct.alphaMultiplier = 0.5;
    button->setColorTransform(ct);
    in().press(20, 20);
    EXPECT_EQ(tint(*button), "1.00/0");
    EXPECT_DOUBLE_EQ(button->colorTransform().alphaMultiplier, 0.5);
    in().release(20, 20);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down:mouseDown@0"}));
}

TEST_F(UiClickTest, TintFormula) {
    struct Case {
        double meido;
        const char* pressed;
    } cases[] = {
        {-0.3, "0.70/0"}, {-1, "0.00/0"}, {0, "1.00/0"}, {0.4, "0.60/102"}, {1, "0.00/255"}};
    mgr.addEventListener(button.get(), note("b"));
    for (const auto& c : cases) {
        mgr.setDownMeido(button.get(), c.meido);
        in().press(20, 20);
        EXPECT_EQ(tint(*button), c.pressed) << c.meido;
        in().release(20, 20);
        EXPECT_EQ(tint(*button), "1.00/0") << c.meido;
    }
    mgr.setDefaultMeido(button.get(), 0.5);
    EXPECT_EQ(tint(*button), "0.50/128");
}

TEST_F(UiClickTest, SomeTargetsAreNeverTinted) {
    auto root = box<TestScene>("scene", 0, 400, 100, 100);
    auto ghost = box("ghost", 200, 400, 100, 100);
    ghost->setAlpha(0);
    auto dragged = box("dragged", 400, 400, 100, 100);
    for (auto& o : std::initializer_list<std::shared_ptr<rt::Sprite>>{root, ghost, dragged})
        rt::Runtime::get().stage().addChild(o);
    MyClickManager m(-0.3);
    m.addEventListener(root.get(), note("root"));
    m.addEventListener(ghost.get(), note("ghost"));
    m.addEventListenerMove(dragged.get(), note("drag"));
    m.addEventListener(dragged.get(), note("dragged"));
    for (double x : {50, 250, 450}) {
        in().press(x, 450);
        in().release(x, 450);
    }
    EXPECT_EQ(tint(*root), "1.00/0");
    EXPECT_EQ(tint(*ghost), "1.00/0");
    EXPECT_EQ(tint(*dragged), "1.00/0");
    frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"root:mouseUp@0", "ghost:mouseUp@0", "dragged:mouseUp@0"}));
}

TEST_F(UiClickTest, DragPollRunsEachFrameAwayFromThePressPoint) {
    mgr.addEventListenerDownUp(panel.get(), note("down"), note("up"));
    std::vector<std::string> drags;
    mgr.addEventListenerMove(panel.get(), [&](MouseEvent& e) {
        drags.push_back(std::to_string(rt::Runtime::get().tickCount()) + ":" +
                        std::to_string(int(e.stageX())) + "," + std::to_string(int(e.stageY())));
    });
    mgr.addEventListenerOut(panel.get(), note("out"));
    in().press(100, 100);
    frame();  // at the press point: no drag
    EXPECT_TRUE(drags.empty());
    in().move(100, 150);
    frame(2);  // every frame while away, moved or not
    in().move(120, 180);
    frame();
    EXPECT_EQ(drags, (std::vector<std::string>{"2:100,150", "3:100,150", "4:120,180"}));
    in().release(120, 180);
    frame(2);
    EXPECT_EQ(drags.size(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"down:mouseDown@0", "up:mouseUp@4"}));

    // A press on a fractional position counts as away from the whole-unit press point.
    drags.clear();
    in().press(100.5, 100);
    frame(2);
    EXPECT_EQ(drags.size(), 2u);
    // Stopping every poll: no drags until the next press; the release still reports.
    mgr.moveTimerStopAll();
    in().move(50, 50);
    frame(2);
    EXPECT_EQ(drags.size(), 2u);
    log.clear();
    in().release(50, 50);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"up:mouseUp@10"}));

    // Leaving the panel ends the drag with the roll-out callback.
    drags.clear();
    log.clear();
    in().press(100, 100);
    in().move(400, 400);
    frame(2);
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"down:mouseDown@11", "out:rollOut@11"}));
}

TEST_F(UiClickTest, RegistrationRules) {
    // The first of click, press and press-and-release stays; the common lightness returns.
    mgr.addEventListenerDown(button.get(), note("first"));
    mgr.setDownMeido(button.get(), 0);
    mgr.addEventListener(button.get(), note("second"));
    EXPECT_DOUBLE_EQ(mgr.find(button.get())->meido, -0.3);
    // A release callback can join a press callback; the release then reports from both
    // release rules, the pressed one of the press registration and its own.
    mgr.addEventListenerUP(button.get(), note("up"));
    in().press(20, 20);
    in().release(20, 20);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first:mouseDown@0", "up:mouseUp@0", "up:mouseUp@0"}));
    // Released elsewhere after a roll-out: only the release rule's own check applies, and
    // the release is not over the button, so nothing.
    log.clear();
    in().press(20, 20);
    in().move(150, 150);
    in().release(150, 150);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first:mouseDown@1"}));

    // A release callback with a drag callback reports once from each release rule.
    log.clear();
    mgr.addEventListenerUP(other.get(), note("other-up"));
    mgr.addEventListenerMove(other.get(), [](MouseEvent&) {});
    in().press(210, 210);
    in().release(210, 210);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"other-up:mouseUp@2", "other-up:mouseUp@2"}));

    // A roll-out callback alone never fires; setDownMeido makes no entry.
    auto lone = box("lone", 400, 0, 50, 50);
    rt::Runtime::get().stage().addChild(lone);
    mgr.setDownMeido(lone.get(), 0.5);
    EXPECT_FALSE(mgr.hitCheck(lone.get()));
    mgr.addEventListenerOut(lone.get(), note("lone-out"));
    log.clear();
    in().press(410, 10);
    in().move(600, 600);
    in().release(600, 600);
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(UiClickTest, DisabledTargetRefusesThePress) {
    mgr.addEventListener(button.get(), note("b"));
    mgr.setClickFlg(button.get(), false);
    EXPECT_EQ(mgr.getClickFlg(button.get()), false);
    EXPECT_FALSE(mgr.getClickFlg(other.get()).has_value());
    in().press(20, 20);
    EXPECT_EQ(tint(*button), "1.00/0");
    mgr.setClickFlg(button.get(), true);
    in().release(20, 20);  // the press was refused: nothing to end
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(UiClickTest, KeysComeFromTheObjectTheEventAroseOn) {
    std::vector<std::pair<int, int>> keys;
    mgr.addEventListener(
        panel.get(), [&](MouseEvent& e) { keys.emplace_back(mgr.getKey(e), mgr.getKeySUB(e)); });
    mgr.setKey(button.get(), 7);
    mgr.setKeySUB(button.get(), 9);
    EXPECT_TRUE(mgr.hitCheck(button.get()));
    in().press(20, 20);
    in().release(20, 20);  // on the keyed child
    in().press(150, 150);
    in().release(150, 150);  // on the panel itself, which has key 0
    in().press(210, 210);
    in().release(210, 210);  // on a child without an entry
    frame();
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{7, 9}, {0, 0}, {0, 0}}));
}

TEST_F(UiClickTest, ARollOverCallsBackOnceThePointerComesOnTheTarget) {
    mgr.addEventListenerOver(other.get(), note("other"));
    in().move(20, 20);
    frame();
    EXPECT_TRUE(log.empty());
    in().move(210, 210);  // onto the target, not pressed
    EXPECT_TRUE(log.empty()) << "never inside the platform's dispatch";
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"other:rollOver@1"})) << "before the next tick";
    in().move(220, 220);  // still on it
    frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(UiClickTest, RemoveAllDropsWhatIsInsideAndKeepsTheScreensOwnEntry) {
    mgr.addEventListener(panel.get(), note("panel"));
    mgr.setKey(panel.get(), 3);
    mgr.addEventListener(button.get(), note("button"));
    mgr.addEventListener(other.get(), note("other"));
    panel->removeChild(other.get());  // taken out first: its entry stays
    rt::Runtime::get().stage().addChild(other);
    mgr.removeEventListenerAll(panel.get());
    EXPECT_FALSE(mgr.hitCheck(button.get()));
    EXPECT_TRUE(mgr.hitCheck(other.get()));
    ASSERT_TRUE(mgr.hitCheck(panel.get()));
    EXPECT_EQ(mgr.find(panel.get())->key, 3);
    in().press(20, 20);
    in().release(20, 20);
    in().press(210, 210);
    in().release(210, 210);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"other:mouseUp@0"}));
    // The screen registers again as on a fresh entry.
    log.clear();
    mgr.addEventListener(panel.get(), note("again"));
    in().press(20, 20);
    in().release(20, 20);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"again:mouseUp@1"}));
}

TEST_F(UiClickTest, PendingCallsAfterRemovalAndDestruction) {
    mgr.addEventListener(button.get(), note("button"));
    in().press(20, 20);
    in().release(20, 20);
    mgr.removeEventListener(button.get());  // already deferred: still comes
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"button:mouseUp@0"}));

    // A target gone before its call: dropped, and a pending call keeps nothing alive.
    log.clear();
    auto popup = box("popup", 400, 400, 100, 100);
    rt::Runtime::get().stage().addChild(popup);
    std::weak_ptr<rt::Sprite> watch = popup;
    mgr.addEventListener(popup.get(), note("popup"));
    in().press(450, 450);
    in().release(450, 450);
    rt::Runtime::get().stage().removeChild(popup.get());
    popup.reset();
    EXPECT_TRUE(watch.expired());
    frame();
    EXPECT_TRUE(log.empty());

    // A call whose owner is gone is dropped too.
    auto owner = std::make_shared<int>(0);
    mgr.addEventListener(other.get(), note("other"), owner);
    in().press(210, 210);
    in().release(210, 210);
    owner.reset();
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(UiClickTest, TwoFrameButtonAndCancel) {
    load(R"({"symbols": {"Btn": {"frames": 2, "children": [
        {"name": "face", "shape": [["fill", "#ff0000"], ["rect", 0, 0, 40, 40]]}]}}})");
    auto btn = std::static_pointer_cast<rt::Clip>(rt::Library::get().create("Btn"));
    btn->setXY(500, 500);
    rt::Runtime::get().stage().addChild(btn);
    mgr.addEventListener2(btn.get(), note("btn"));
    EXPECT_EQ(btn->currentFrame(), 1);
    in().press(510, 510);
    EXPECT_EQ(btn->currentFrame(), 2);
    EXPECT_TRUE(mgr.is_down(btn.get()));
    in().move(600, 600);  // a roll-out leaves the frame
    EXPECT_EQ(btn->currentFrame(), 2);
    in().release(600, 600);
    in().press(510, 510);
    in().move(520, 520);
    EXPECT_EQ(mgr.searchUpErrorMC(), nullptr);
    btn->setX(0);  // moved away under a resting pointer: pressed, but not under it
    EXPECT_EQ(mgr.searchUpErrorMC(), btn.get());
    EXPECT_FALSE(mgr.is_down(btn.get()));
    btn->setX(500);
    EXPECT_TRUE(mgr.downCancel(btn.get()));
    EXPECT_FALSE(mgr.downCancel(btn.get()));
    EXPECT_EQ(btn->currentFrame(), 1);
    in().release(520, 520);
    frame();
    EXPECT_TRUE(log.empty());
}
}  // namespace

namespace {
class UiClickRootTest : public AppFixture {};
}  // namespace

TEST_F(UiClickRootTest, TheRootsRegistryNeverTintsTheRootOrAScene) {
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    MyClickManager& m = *root->myClickManager;
    EXPECT_EQ(m.commonDownMeido, -0.3);
    rt::DisplayObject* title = sc()->getStartScene();
    ASSERT_TRUE(title);
    auto button = box("button", 0, 0, 50, 50);
    root->addChild(button);
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(root.get()), title,
                                 static_cast<rt::DisplayObject*>(button.get())})
        m.addEventListener(o, [](MouseEvent&) {});
    EXPECT_TRUE(m.find(root.get())->meido_change_ng);
    EXPECT_TRUE(m.find(title)->meido_change_ng);
    EXPECT_FALSE(m.find(button.get())->meido_change_ng);
}
