// Local notifications: off in this game (a resume and the exit only write their debug lines);
// once switched on, the refusals in their order, the notification as scheduled, every resume
// cancelling what is scheduled (on Android clearing the badge), and a start from a
// notification reported as a usage event.
#include <gtest/gtest.h>

#include "runtime/platform/LocalNotificationService.h"
#include "services/MyNotifications.h"
#include "support/ServicesAppFixture.h"
#include "ui/SysUtil.h"

namespace {

// Runs MyNotifications inside the booted app and reads the outcome from the emulated phone, whose
// p.local records what was set up, scheduled, cancelled and disposed. Each test calls emulate()
// first, then bootToTitle(), and after that switches the feature on if it needs it, since it
// starts switched off. Platform events then drive the resume and the exit, and the log shows which
// refusal was met.
class ServicesNotificationsTest : public ServicesAppFixture {
  protected:
    void bootToTitle() {
        boot();
        // A fatal assertion leaves just this helper, so the calling test goes on even when the
        // title was not reached.
        ASSERT_GT(stepUntilStarted(), 0);
    }
    MyNotifications* notifications() { return shori()->notification.get(); }
    void resume() {
        platformEvent(rt::Event::DEACTIVATE);
        platformEvent(rt::Event::ACTIVATE);
    }
};

TEST_F(ServicesNotificationsTest, OffInThisGameAResumeAndTheExitTouchNothing) {
    // Android is the stricter choice here, because a resume there would both cancel and clear the
    // badge if the feature were on.
    EmulatedPhone& p = emulate(rt::DeviceProfile::android());
    bootToTitle();
    EXPECT_FALSE(notifications()->useNotification());
    EXPECT_FALSE(notifications()->hasAuthorisation()) << "off: not permitted, whatever the device";
    resume();
    lines.clear();
    platformEvent(rt::Event::EXITING);
    // The app's own object is disposed at the exit, but the device service was never set up and
    // must be left alone.
    EXPECT_TRUE(notifications()->disposed());
    EXPECT_EQ(p.local.cancels, 0);
    EXPECT_TRUE(p.local.badgeNumbers.empty());
    EXPECT_FALSE(p.local.disposed);
    EXPECT_FALSE(p.local.setupGiven.has_value());
}

TEST_F(ServicesNotificationsTest, SwitchedOnItRefusesInOrderAndSchedulesWhatIsWhole) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    bootToTitle();
    MyNotifications& n = *notifications();
    lines.clear();
    // The switch is checked first, so the warning is the sole line and no info line with the title
    // comes before it.
    n.reserveNotification("おしらせ", "天ぷらが揚がりました", 60);
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "[MyNotifications] <WARNING> reserveNotification() @ ローカル通知が無効です。"});

    // The argument is handed on to the device as notificationsWhenActive, and the setup also
    // registers the default channel.
    SysUtil::initLocalNotification(true);
    ASSERT_TRUE(n.useNotification());
    EXPECT_TRUE(n.notificationsWhenActive());
    ASSERT_TRUE(p.local.setupGiven);
    EXPECT_TRUE(p.local.setupGiven->notificationsWhenActive);
    ASSERT_EQ(p.local.setupGiven->channels.size(), 1u);
    EXPECT_EQ(p.local.setupGiven->channels[0].id, "app_channel");
    EXPECT_EQ(p.local.setupGiven->channels[0].name, "アプリからのお知らせ");

    p.local.permitted = false;
    lines.clear();
    n.reserveNotification("おしらせ", "天ぷらが揚がりました", 60);
    EXPECT_EQ(lines, std::vector<std::string>{"[MyNotifications] <WARNING> reserveNotification() "
                                              "@ 通知が許可されていません。"})
        << "refused before the info line";
    p.local.permitted = true;
    struct Case {
        std::string title, message;
        int delay;
    };
    // These pass the switch and the permission, so each logs the info line and then a warning. An
    // empty title, an empty message and a delay of zero or less are refused.
    for (const Case& c : {Case{"", "本文", 60}, Case{"題", "", 60}, Case{"題", "本文", 0},
                          Case{"題", "本文", -5}}) {
        lines.clear();
        n.reserveNotification(c.title, c.message, c.delay);
        ASSERT_EQ(lines.size(), 2u);
        // rfind() with position 0 can match at the start alone, which makes it a prefix check.
        EXPECT_EQ(lines[0].rfind("[MyNotifications] reserveNotification() @ title: ", 0), 0u);
        EXPECT_EQ(lines[1].rfind("[MyNotifications] <WARNING>", 0), 0u);
    }
    // All six calls so far were refused, so the two entries counted below come from the next two
    // calls.
    EXPECT_TRUE(p.local.scheduled.empty());

    // Without a channel argument the notification goes to app_channel, and its title is used for
    // the alert as well.
    n.reserveNotification("おしらせ", "天ぷらが揚がりました", 3600);
    n.reserveNotification("おしらせ2", "もう一度", 7200, "news_channel");
    ASSERT_EQ(p.local.scheduled.size(), 2u);
    const rt::LocalNotification& first = p.local.scheduled[0];
    EXPECT_NE(first.id, 0);
    EXPECT_EQ(first.channelId, "app_channel");
    EXPECT_EQ(first.smallIcon, "ic_stat_kv_default");
    EXPECT_EQ(first.alert, "おしらせ");
    EXPECT_EQ(first.title, "おしらせ");
    EXPECT_EQ(first.body, "天ぷらが揚がりました");
    EXPECT_EQ(first.delaySeconds, 3600);
    EXPECT_EQ(p.local.scheduled[1].channelId, "news_channel");
}

TEST_F(ServicesNotificationsTest, EveryResumeCancelsWhatIsScheduledAndAndroidClearsTheBadge) {
    for (const auto& profile : {rt::DeviceProfile::ios(), rt::DeviceProfile::android()}) {
        SCOPED_TRACE(profile.name);
        // Gives each profile a fresh store and run, and emulate() then a phone to count on, so
        // cancels can be exactly 1.
        relaunch(true);
        EmulatedPhone& p = emulate(profile);
        bootToTitle();
        notifications()->initialize();
        notifications()->reserveNotification("題", "本文", 60);
        // One resume accounts for the single cancel, so neither the boot nor initialize() may
        // cancel anything.
        resume();
        EXPECT_EQ(p.local.cancels, 1);
        EXPECT_TRUE(p.local.scheduled.empty());
        // Android is told the number 0 once, while on iOS the badge is not touched.
        EXPECT_EQ(p.local.badgeNumbers,
                  profile.name == "android" ? std::vector<int>{0} : std::vector<int>{});
        // The exit disposes the service it switched on.
        platformEvent(rt::Event::EXITING);
        EXPECT_TRUE(p.local.disposed);
    }
}

TEST_F(ServicesNotificationsTest, AStartFromANotificationIsReportedAsAUsageEventEachTime) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::android());
    bootToTitle();
    SysUtil::initLocalNotification();
    // The second argument says whether the notification started the app. Id 7 arrives while the
    // app is active and is just logged; 8 and 9 are starts.
    p.local.select(7, false);
    p.local.select(8, true);
    p.local.select(9, true);
    deliver();
    EXPECT_EQ(count("[MyNotifications] onNotification() @ state: active, startup: false, id: 7"),
              1);
    EXPECT_EQ(count("[MyNotifications] onNotification() @ state: inactive, startup: true, id: 8"),
              1);
    // The event is not a unique one, so the second start is reported like the first and the count
    // is 2 for three selections.
    EXPECT_EQ(count("[MyAnalytics] sendEvent() @ Event: SYS-StartupFromNotification"), 2)
        << "one plain event per start from a notification";
}

}  // namespace
