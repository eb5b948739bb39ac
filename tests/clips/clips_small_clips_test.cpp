// The achievement strips that the main scene queues, and the dress-up cell.
#include <algorithm>

#include "clips/JissekiMC.h"
#include "clips/JissekiNoticeMC.h"
#include "clips/KisekaeItem.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "state/Tables.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"

namespace {
// Drives small clips of a running main scene by writing the saved state straight into `sm()` and
// then reading what the clips display. Achievements are pushed over their targets to fill the
// scene's strip queue, which is stepped frame by frame until it is empty. One dress-up cell is
// taken through several item states; it follows a state change when `kisekaeItemUpdate` is called
// again. A table of cases checks the item rules without a scene.
class ClipsSmallClipsTest : public MainSceneFixture {
  protected:
    // Brings achievement `no` one short of its target, then reaches it.
    void reach(int no) {
        // Column 5 of the achievement row holds the target as text. With a target of 10, the
        // counter is set to 9 and the add brings it to 10, so the crossing happens inside
        // `addJissekiTassei`, whatever progress stood there before.
        const int target = std::stoi(root->pro->tables->getJissekiData(no, 5));
        sm()->jissekiTassei[static_cast<std::size_t>(no)] = target - 1;
        sm()->addJissekiTassei(no, 1);
    }
};
}  // namespace

TEST_F(ClipsSmallClipsTest, AchievementsReachedTogetherSlideInOneAfterAnother) {
    step(6);
    reach(5);
    reach(9);
    reach(12);
    auto& queue = scene()->jissekiNoticeMCVec;
    ASSERT_EQ(queue.size(), 3u);
    // The queue empties as strips finish, so these shared pointers keep each strip alive for the
    // checks made after it has left the scene.
    std::vector<std::shared_ptr<JissekiNoticeMC>> strips(queue.begin(), queue.end());
    for (std::size_t i = 0; i < strips.size(); ++i) {
        EXPECT_EQ(strips[i]->parent(), scene());
        EXPECT_LT(scene()->getChildIndex(strips[i].get()),
                  scene()->getChildIndex(scene()->layerNoticeDummy));
        EXPECT_DOUBLE_EQ(strips[i]->x(), -51);
        EXPECT_EQ(strips[i]->currentFrame(), 1) << "a queued strip waits and shows nothing";
        ASSERT_NE(strips[i]->jissekiMC(), nullptr);
        auto* badge = strips[i]->jissekiMC()->child<rt::Bitmap>("bitmap");
        ASSERT_NE(badge, nullptr);
        EXPECT_NE(badge->bitmapData, nullptr);
    }
    EXPECT_FALSE(strips[0]->mouseEnabled());
    // Each plays its whole animation, then the next one starts.
    for (std::size_t i = 0; i < strips.size(); ++i) {
        SCOPED_TRACE(i);
        step();
        EXPECT_GE(strips[i]->currentFrame(), 2);
        for (std::size_t j = i + 1; j < strips.size(); ++j) EXPECT_EQ(strips[j]->currentFrame(), 1);
        step(15);
        if (i == 0) shootStage("strip_jisseki_notice");
        // The single step and the 15 after it have already played 16 frames of this strip.
        int frames = 16;
        // The cap of 200 turns a strip that never leaves into a failed check below instead of an
        // endless loop.
        while (strips[i]->parent() && frames < 200) {
            for (std::size_t j = i + 1; j < strips.size(); ++j)
                EXPECT_EQ(strips[j]->currentFrame(), 1);
            step();
            ++frames;
        }
        EXPECT_EQ(strips[i]->parent(), nullptr);
        // Two frames of slack are allowed: a 60-frame strip must stay for at least 58 steps.
        EXPECT_GE(frames, strips[i]->totalFrames() - 2) << "its whole animation";
    }
    EXPECT_TRUE(queue.empty());
}

TEST(ClipsKisekaeItemRuleTest, TheGroupsOfItemsAndTheirPictureScales) {
    struct Case {
        int kind, no;
        bool unlockGroup, secret;
        double scale;
    };
    // The kind matters as much as the number: 67 is in the unlock group for kind 1 but not for
    // kind 3, 25 is secret for kind 1 but not for kind 2, and 61 is scaled to 0.7 only for kind 1.
    const Case cases[] = {
        {1, 3, true, false, 1},     {1, 6, true, false, 1},   {1, 7, false, false, 1},
        {1, 67, true, false, 1},    {1, 71, true, false, 1},  {3, 43, true, false, 1},
        {3, 67, false, false, 1},   {1, 25, false, true, 1},  {1, 30, false, true, 1},
        {1, 72, false, true, 1},    {2, 25, false, false, 1}, {2, 58, false, true, 1},
        {3, 34, false, true, 0.6},  {3, 48, false, true, 1},  {1, 61, false, false, 0.7},
        {1, 66, false, false, 0.7}, {1, 67, true, false, 1},  {2, 61, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "-" + std::to_string(c.no));
        EXPECT_EQ(KisekaeItem::isUnlockGroup(c.kind, c.no), c.unlockGroup);
        EXPECT_EQ(KisekaeItem::isSecret(c.kind, c.no), c.secret);
        EXPECT_DOUBLE_EQ(KisekaeItem::pictureScale(c.kind, c.no), c.scale);
    }
}

TEST_F(ClipsSmallClipsTest, ADressUpCellShowsItsItemsMarksAndReportsATap) {
    auto cell = rt::Library::get().createAs<KisekaeItem>("KisekaeItem");
    ASSERT_NE(cell, nullptr);
    cell->setXY(320, 560);
    scene()->addChildAt(cell, scene()->getChildIndex(scene()->layerPopDummy));
    // Both helpers look the part up on each call, so they read the cell as the latest update left
    // it.
    auto shown = [&](const char* part) { return stagewalk::find(cell.get(), part)->visible(); };
    auto name = [&] {
        return dynamic_cast<rt::TextField*>(stagewalk::find(cell.get(), "kisekaeItemNameText"))
            ->text();
    };
    // Worn item 1 of the heads.
    cell->kisekaeItemUpdate(1, 1);
    EXPECT_TRUE(shown("kisekaeItemSoubi"));
    EXPECT_FALSE(shown("kisekaeItemMisyoji"));
    EXPECT_FALSE(shown("kisekaeButtonWaku"));
    // A secret item not yet given: a silhouette and "？？？？"; then given, and new.
    cell->kisekaeItemUpdate(1, 25);
    EXPECT_TRUE(shown("kisekaeItemMisyoji"));
    EXPECT_TRUE(shown("kisekaeButtonWaku"));
    EXPECT_EQ(
        dynamic_cast<rt::Clip*>(stagewalk::find(cell.get(), "kisekaeButtonWaku"))->currentFrame(),
        KisekaeItem::WAKU_JOUKEN);
    EXPECT_EQ(name(), "？？？？");
    // This pointer is read again after the next update, so the test relies on the cell recolouring
    // the same object rather than replacing it.
    rt::DisplayObject* picture = stagewalk::find(cell.get(), "kisekaeItemBitmapMC");
    ASSERT_NE(picture, nullptr);
    EXPECT_DOUBLE_EQ(picture->colorTransform().redMultiplier, 0) << "black";
    shootStage("cell_kisekae_secret");
    // Item 25 gets both its owned count and its new mark; the cell shows neither until the update
    // that follows.
    sm()->kisekaeItems1[25] = 1;
    sm()->kisekaeItems1NoticeFlg[25] = 1;
    cell->kisekaeItemUpdate(1, 25);
    EXPECT_DOUBLE_EQ(picture->colorTransform().redMultiplier, 1) << "the silhouette goes";
    // The table writes a line break as '@' while the text field holds '\r', so "ab@cd" is expected
    // as "ab\rcd".
    std::string expected = root->pro->tables->getKisekaeItem1Data(25, 1);
    std::replace(expected.begin(), expected.end(), '@', '\r');  // a line break
    EXPECT_EQ(name(), expected);
    EXPECT_FALSE(shown("kisekaeItemMisyoji"));
    EXPECT_TRUE(shown("notice"));
    // A record item: its badge shows until the record unlocks it.
    cell->kisekaeItemUpdate(1, 3);
    EXPECT_TRUE(shown("kisekaeButtonWaku"));
    // Only the notice flag is set here, not the owned count, so the badge must go on the flag
    // alone.
    sm()->kisekaeItems1NoticeFlg[3] = 1;
    cell->kisekaeItemUpdate(1, 3);
    EXPECT_FALSE(shown("kisekaeButtonWaku")) << "unlocked: it can be bought";
    EXPECT_TRUE(shown("notice"));
    // A tap only sets the cell's bit.
    step();
    stagewalk::tap(stagewalk::find(cell.get(), "dummy"));
    step();
    // Equality rather than a bit test, so any other bit set by the tap fails too.
    EXPECT_EQ(cell->onButtonFlg, KisekaeItem::BTN_CELL);
    cell->_delete();
    // The second call checks that deleting twice is harmless; `cell` still holds the object, so
    // its children can be counted afterwards.
    cell->_delete();
    EXPECT_EQ(cell->numChildren(), 0);
}
