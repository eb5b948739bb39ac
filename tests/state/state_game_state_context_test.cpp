/*
 * Checks the game's context and its picture cache as start-up leaves them. The tests go through
 * pro() and root from the fixture: the shift of the design area on larger displays, the ring of
 * points, the tables and flags, and the sharing of loaded bitmaps. Each test gets a fixture of its
 * own, so none relies on values another one changed.
 */
#include <cmath>

#include "state/BitmapDataMaster.h"
#include "state/Tables.h"
#include "support/GameStateFixture.h"

namespace {
using StateGameStateContextTest = GameStateFixture;

TEST_F(StateGameStateContextTest, TheContextOffsetsTheDesignAreaOnTheDisplay) {
    // Each offset is half the excess over 640 x 1120, negated and limited to 75 down and 120
    // across: height 1300 gives 90, held at 75, and width 1000 gives 180, held at 120.
    struct Case {
        int width, height, stdX, stdY;
    } cases[] = {
        {640, 1120, 0, 0},   {640, 1195, 0, -37},  // -37.5 cut toward zero
        {640, 1270, 0, -75}, {640, 1300, 0, -75}, {700, 1120, -30, 0}, {1000, 1120, -120, 0},
    };
    for (const auto& c : cases) {
        root->displayWidth = c.width;
        root->displayHeight = c.height;
        EXPECT_EQ(pro().getStdX(), c.stdX) << c.width;
        EXPECT_EQ(pro().getStdY(), c.stdY) << c.height;
    }
}

TEST_F(StateGameStateContextTest, TheStockRingCircleHas30PointsAndWrapsToTheFirst) {
    const auto& circle = pro().getCirclePoint();
    ASSERT_EQ(circle.size(), 31u);
    // The same address twice: the list is not rebuilt into a new object for each call.
    EXPECT_EQ(&circle, &pro().getCirclePoint());
    // The points step 12 degrees round a circle of radius 50 centred on (0, 5), starting at the
    // top. Point 6 lies at 72 degrees: x = 50 sin 72 = 47.553, y = 5 - 50 cos 72 = -10.451.
    struct Case {
        int i;
        double x, y;
    } cases[] = {{0, 0, -45}, {6, 47.553, -10.451}, {15, 0, 55}, {24, -47.553, -10.451}};
    for (const auto& c : cases) {
        EXPECT_NEAR(circle[c.i].x, c.x, 1e-3) << c.i;
        EXPECT_NEAR(circle[c.i].y, c.y, 1e-3) << c.i;
    }
    EXPECT_EQ(circle[30].x, circle[0].x);
    EXPECT_EQ(circle[30].y, circle[0].y);
}

TEST_F(StateGameStateContextTest, TheStartUpRegistersTheTablesAndStartsEveryFlagAtZero) {
    EXPECT_EQ(pro().tables->getTenpuraData(1, 2), "10");
    EXPECT_EQ(pro().tables->getJissekiData(1, 5), "100");
    EXPECT_EQ(pro().getDougaInterFlg(), 0);
    EXPECT_EQ(pro().getTitleSceneToMainScene(), 0);
    EXPECT_EQ(pro().getChudanOK_money(), 0);
    EXPECT_EQ(pro().getChudanOK_other(), 0);
    EXPECT_FALSE(pro().getTenpuraReloadFlg());
    ASSERT_TRUE(root->bitmapDataMaster);
}

TEST_F(StateGameStateContextTest, TheBitmapCacheSharesEachPictureAndRetriesAMissingOne) {
    BitmapDataMaster& b = *root->bitmapDataMaster;
    struct Case {
        const char* what;
        std::function<rt::BitmapDataPtr(int)> get;
        int present, missing;
    } cases[] = {
        {"tenpura raw", [&](int n) { return b.getTenpuraA(n); }, 200, 0},
        {"tenpura fried", [&](int n) { return b.getTenpuraB(n); }, 12, 0},
        {"head item", [&](int n) { return b.getKisekaeItem1(n); }, 72, 0},
        {"right hand", [&](int n) { return b.getKisekaeItem1A(n); }, 63, 30},
        {"left hand", [&](int n) { return b.getKisekaeItem1B(n); }, 1, 30},
        {"accessory", [&](int n) { return b.getKisekaeItem2(n); }, 1, 0},
        {"base style", [&](int n) { return b.getKisekaeItem3(n); }, 48, 0},
        {"badge", [&](int n) { return b.getJissekiA(n); }, 80, 0},
        {"badge not yet", [&](int n) { return b.getJissekiB(n); }, 1, 0},
    };
    // Both kinds are asked twice: a present picture must come back as the same pointer, and a
    // missing one must be null again.
    for (const auto& c : cases) {
        const rt::BitmapDataPtr first = c.get(c.present);
        ASSERT_TRUE(first) << c.what;
        EXPECT_EQ(c.get(c.present), first) << c.what;
        EXPECT_FALSE(c.get(c.missing)) << c.what;
        EXPECT_FALSE(c.get(c.missing)) << c.what;
    }
    // Raw and fried pictures of one level must not share a cache entry.
    EXPECT_NE(b.getTenpuraA(12), b.getTenpuraB(12));
    const auto all = b.getJissekiAAll();
    // Index 0 is an empty slot, so 80 badges make 81 entries and 48 base styles make 49.
    ASSERT_EQ(all.size(), 81u);
    EXPECT_FALSE(all[0]);
    EXPECT_EQ(all[80], b.getJissekiA(80));
    EXPECT_EQ(b.getKisekaeItem3All().size(), 49u);
}
}  // namespace
