// The dish fires only while the slot stands still and the radish idles: the real game, tapped
// on its dish, with the slot's and the radish's clips put into each state.

#include "clips/Gacha.h"
#include "clips/Zadizozir.h"
#include "support/MainSceneFixture.h"
#include "ui/ClipHelpers.h"

namespace {

class SceneMainLaunchTest : public MainSceneFixture {
  protected:
    rt::Clip* clipAt(rt::DisplayObject* from, std::initializer_list<const char*> names) {
        // The cast gives null for an object that is not a clip, which the assertions at the head
        // of each round rely on.
        return dynamic_cast<rt::Clip*>(ClipHelpers::path(from, names));
    }
    rt::Clip* slot(std::initializer_list<const char*> names) {
        return clipAt(scene()->gacha, names);
    }
    rt::Clip* radishBody() { return clipAt(scene()->zadizozir, {"mc"}); }
};

TEST_F(SceneMainLaunchTest, ASpinningSlotOrABusyRadishRefusesTheLaunch) {
    struct Case {
        const char* what;
        // Run when its case comes up, not when the table is built, so each clip is looked up in
        // the scene as it then stands.
        std::function<void()> set;
        bool fires;
    };
    const Case cases[] = {
        {"all still", [] {}, true},
        {"a reel turns",
         [&] {
             slot({"mc", "lane2"})->gotoAndPlay(2);
         },
         false},
        {"a reel stopped on its symbol",
         [&] {
             slot({"mc", "lane2"})->gotoAndStop(6);
         },
         true},
        {"a prize shows",
         [&] {
             // Stopped, yet the launch is refused: for a prize, standing still is not enough, as
             // the next case, stopped on frame 2, fires.
             slot({"mc", "keihin", "keihin3", "mc"})->gotoAndStop(20);
         },
         false},
        {"a prize rests on its frame 2",
         [&] {
             slot({"mc", "keihin", "keihin1", "mc"})->gotoAndStop(2);
         },
         true},
        {"the radish at the end of his idle loop", [&] { radishBody()->gotoAndStop(153); }, true},
        {"the radish gives a piece back", [&] { radishBody()->gotoAndPlay(154); }, false},
        {"the radish is angry", [&] { radishBody()->gotoAndStop(305); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked before `set`, whose lambdas use these clips without a null check of their own.
        ASSERT_TRUE(slot({"mc", "lane2"}));
        ASSERT_TRUE(radishBody());
        c.set();
        // Asked before the tap, while the clips are still exactly as `set` left them; either
        // condition alone refuses the launch.
        EXPECT_EQ(scene()->isGachaStart() || !scene()->isZadizozirIdle(), !c.fires);
        // Read anew each round, because every case that fires leaves its piece in the pot and the
        // stock one lower.
        const int pieces = scene()->getTenpuraNum();
        const int stock = sm()->tenpuraStock;
        tap(320, 924);
        step(2);
        EXPECT_EQ(scene()->getTenpuraNum(), pieces + (c.fires ? 1 : 0));
        EXPECT_EQ(sm()->tenpuraStock, stock - (c.fires ? 1 : 0));
        // Back to rest for the next case; the launched piece lands.
        for (const char* lane : {"lane1", "lane2", "lane3"}) slot({"mc", lane})->gotoAndStop(1);
        for (const char* holder : {"keihin1", "keihin2", "keihin3"})
            slot({"mc", "keihin", holder, "mc"})->gotoAndStop(2);
        // Also halts the playback that the case at frame 154 started.
        radishBody()->gotoAndStop(1);
        step(30);
    }
}

}  // namespace
