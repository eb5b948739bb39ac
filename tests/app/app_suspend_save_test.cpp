// What the scene saves as the app is suspended reaches the disk before the suspension ends its
// steps, whatever the services do: the app may be killed at any moment while suspended.

#include "support/MainSceneFixture.h"
#include "services/MyAnalytics.h"

namespace {

class AppSuspendSaveTest : public MainSceneFixture {};

TEST_F(AppSuspendSaveTest, TheScenesSaveIsOnDiskOnceSuspendedWithoutAnyServiceFlushing) {
    fire();
    fire();
    ASSERT_EQ(sm()->tenpuraStock, 23);
    ASSERT_EQ(savedInt("tenpuraStock"), 25);
    // No service that would flush on its own hook is there.
    root->mainShori->analytics.reset();
    platformEvent(rt::Event::DEACTIVATE);
    ASSERT_EQ(root->chudanFlg, 1);
    EXPECT_EQ(savedInt("tenpuraStock"), 23);
    EXPECT_EQ(savedInt("loadOK"), 1);
}

}  // namespace
