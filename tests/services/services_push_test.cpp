// Push notifications on the real root with the phone's push service emulated and the fake
// push host: the Android token goes up without, then with "old_token", and again after seven
// days; an upload the host refuses stores nothing and goes again at the next start; the iOS
// device token goes once to the registration endpoint, again at later starts until the host
// has taken it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/platform/AppDescriptor.h"
#include "scene/MainScene.h"
#include "services/ApiHelper.h"
#include "services/MyPushNotifications.h"
#include "services/PnPushIOS.h"
#include "support/ServicesAppFixture.h"

namespace {

// In seconds, the unit advanceClock() takes.
constexpr double kDaySec = 24 * 3600;

// The helpers judge a run by two records, the app's log lines and the fake host's request list.
// start() empties both, while the emulated phone's own counters (prompts, registrations,
// subscriptions) run on across relaunches of one install.
class ServicesPushTest : public ServicesAppFixture {
  protected:
    // One start of the app up to the title, with the opt-in's questions (if any) answered and
    // the registration's upload (if any) answered by the host.
    void start() {
        // Both records are emptied before boot, so uploads().at(0) after a relaunch is that
        // start's first upload and not one left from an earlier start.
        lines.clear();
        host.server.clearRequests();
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        deliver();
        // With nothing left to ask there is no sequence to call, as on a later start of an install
        // that has answered its questions.
        if (optIn()->chain().empty()) return;
        // A first start: the questions come when the title is left.
        optIn()->call();
        deliver();
    }
    // Runs until the host has seen `n` token uploads and every answer has been handled.
    bool awaitUploads(size_t n) {
        // A request seen by the host is not yet an answer handled by the app. With one upload and
        // no outcome line the wait goes on; at one and one it ends, and what the answer stored can
        // be checked.
        return runUntil([&] { return uploads().size() >= n && outcomes() >= uploads().size(); });
    }
    size_t outcomes() const {
        // Successes are matched as a whole line, errors by their common beginning, so a failed
        // upload counts as handled too, whatever the error text says.
        return static_cast<size_t>(
                   count("[MyPushNotifications] onUploadAnswer() @ トークンを送信しました。")) +
               linesFrom("[MyPushNotifications] <ERROR> uploadToken()").size();
    }
    size_t refusals() const {
        return linesFrom("[MyPushNotifications] <ERROR> uploadToken() @ 送信失敗").size();
    }
    // Lets each attempt be refused as it comes, moving the clock on by the retry delay.
    bool awaitRefusals(size_t n) {
        // Starts after the refusals already logged. For n = 3 from none: refusal, 10 s, refusal,
        // 10 s, refusal. The clock stays put after the last, so the caller can test what further
        // time brings. If n is already reached, it returns true at once.
        for (size_t k = refusals() + 1; k <= n; ++k) {
            // The refusal must be logged before the clock moves, since the retry delay runs from
            // the failure; time advanced earlier would not count towards it.
            if (!runUntil([&] { return refusals() >= k; })) return false;
            if (k < n) advanceClock(10);
        }
        return true;
    }
    // Another start of the same install, `days` later.
    void later(double days) {
        // Passing false keeps the phone and its stored data. Nothing boots here, so a test can
        // still change the token or the host's faults before start(); later(0) is a plain restart.
        relaunch(false);
        advanceClock(days * kDaySec);
    }
    // Borrowed from its owner under the root, so fetch it again after a relaunch and don't keep
    // it.
    MyPushNotifications* push() { return shori()->pushNotification.get(); }
    std::vector<FakeServer::Request> uploads() const {
        return host.server.requestsTo(FakeServer::PUSH_TOKEN);
    }
    std::optional<std::string> store(const std::string& key) {
        // Reads the running root's data, so it needs a booted app. A missing key gives nullopt,
        // while a stored "false" is still a value: EXPECT_FALSE(store(key)) checks absence, not a
        // false flag.
        const Value& v = root->so->data.get(key);
        if (v.isNothing()) return std::nullopt;
        return v.toText();
    }
};

TEST_F(ServicesPushTest, TheTokenGoesUpWithoutThenWithTheOldOneAndAgainAfterSevenDays) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::android());
    start();
    // Set up at start-up with its category and channels; asked when the title was left.
    ASSERT_TRUE(p.push.setupGiven);
    const rt::PushSetup& setup = *p.push.setupGiven;
    EXPECT_EQ(setup.service, rt::PushService::FCM);
    EXPECT_FALSE(setup.sandboxMode);
    EXPECT_FALSE(setup.showWhileActive);
    ASSERT_EQ(setup.categories.size(), 1u);
    EXPECT_EQ(setup.categories[0].identifier, "NEWS");
    ASSERT_EQ(setup.categories[0].actions.size(), 1u);
    EXPECT_EQ(setup.categories[0].actions[0].identifier, "OPEN");
    EXPECT_EQ(setup.categories[0].actions[0].title, "開く");
    ASSERT_EQ(setup.channels.size(), 2u);
    EXPECT_EQ(setup.channels[0].id + " " + setup.channels[0].name, "news_channel 新作のお知らせ");
    EXPECT_EQ(setup.channels[1].id + " " + setup.channels[1].name, "default_channel その他");
    EXPECT_EQ(p.push.prompts, 1);
    ASSERT_TRUE(awaitUploads(1));
    {
        // Copied, because uploads() returns a temporary vector and a reference into it would
        // dangle after this statement.
        const FakeServer::Request up = uploads().at(0);
        EXPECT_EQ(up.method, "POST");
        EXPECT_EQ(up.get("app_id"), "182");
        EXPECT_EQ(up.get("os"), "android");
        EXPECT_EQ(up.get("env"), "production");
        EXPECT_EQ(up.get("token"), "fcm-token-A");
        // Counted rather than read, to tell an absent parameter from an empty one.
        EXPECT_EQ(up.params.count("old_token"), 0u) << "nothing stored before";
        EXPECT_FALSE(up.get("rnd").empty());
        // rfind() from position 0 can match only at the start, so this is a prefix test. It also
        // fixes the parameter order, which get() cannot show, and stops before the value of rnd.
        EXPECT_EQ(up.target.rfind("/api/v1/firebase_token?app_id=182&os=android&env="
                                  "production&token=fcm-token-A&rnd=",
                                  0),
                  0u)
            << up.target;
    }
    EXPECT_EQ(saved(MyPushNotifications::KEY_TOKEN), "fcm-token-A");
    const std::optional<std::string> sentAt = saved(MyPushNotifications::KEY_TOKEN_SENT_AT);
    ASSERT_TRUE(sentAt);
    const std::optional<double> sentAtMs = MyPushNotifications::parseSentAt(*sentAt);
    ASSERT_TRUE(sentAtMs) << *sentAt;
    EXPECT_LE(rt::Clock::wallMs() - *sentAtMs, 2000) << "the local time of the answer";

    later(6);
    start();
    // Registration is awaited and the host settled first: an empty upload list read too early
    // would prove nothing.
    ASSERT_TRUE(runUntil([&] { return push()->isRegistered(); }));
    settleHost();
    EXPECT_EQ(p.push.prompts, 1) << "asked once";
    EXPECT_TRUE(uploads().empty()) << "the same token six days later";

    // A new token, with characters that a query must carry escaped.
    later(0);
    // Sent raw, this would split at the ampersand into a token "B:x+y/z=1" and a forged old_token,
    // and the plus could be read as a space.
    p.push.token = "B:x+y/z=1&old_token=forged";
    start();
    ASSERT_TRUE(awaitUploads(1));
    EXPECT_EQ(uploads().at(0).get("token"), "B:x+y/z=1&old_token=forged");
    EXPECT_EQ(uploads().at(0).params.count("old_token"), 1u);
    EXPECT_EQ(uploads().at(0).get("old_token"), "fcm-token-A");
    EXPECT_EQ(saved(MyPushNotifications::KEY_TOKEN), "B:x+y/z=1&old_token=forged");

    // Seven days from the second token's upload, 604800 s plus running time, reach the limit that
    // the six days above stayed under.
    later(7);
    start();
    ASSERT_TRUE(awaitUploads(1));
    EXPECT_EQ(uploads().at(0).get("token"), "B:x+y/z=1&old_token=forged");
    EXPECT_EQ(uploads().at(0).params.count("old_token"), 0u) << "unchanged: no old token";
}

TEST_F(ServicesPushTest, AnUploadTheHostRefusesStoresNothingAndGoesAgainAtTheNextStart) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::android());
    host.server.setFault(FakeServer::PUSH_TOKEN, FakeServer::Fault::SERVER_ERROR);
    start();
    ASSERT_TRUE(awaitRefusals(3));
    // A fourth attempt would be due after 10 s, so a minute and a settled host are enough to
    // expose one.
    advanceClock(60);
    settleHost();
    EXPECT_EQ(uploads().size(), 3u) << "three attempts, then nothing";
    std::vector<double> at;
    for (int k = 1; k <= 3; ++k) {
        // The attempt number is part of the line, so one match for each k proves the attempts were
        // numbered 1/3 to 3/3 without repeats.
        const auto t = timesOf("[MyPushNotifications] <ERROR> uploadToken() @ 送信失敗 (" +
                               std::to_string(k) + "/3): HTTP ステータス 500");
        ASSERT_EQ(t.size(), 1u) << k;
        at.push_back(t[0]);
    }
    // Times are in milliseconds; the 500 leaves room for the host's real answering time.
    EXPECT_NEAR(at[1] - at[0], 10000, 500) << "10 s apart";
    EXPECT_NEAR(at[2] - at[1], 10000, 500);
    EXPECT_FALSE(store(MyPushNotifications::KEY_TOKEN));
    EXPECT_FALSE(store(MyPushNotifications::KEY_TOKEN_SENT_AT));

    // The next start sends the same token again, and an answer stores it.
    host.server.clearFaults();
    later(0);
    start();
    ASSERT_TRUE(awaitUploads(1));
    EXPECT_EQ(uploads().at(0).get("token"), "fcm-token-A");
    EXPECT_EQ(saved(MyPushNotifications::KEY_TOKEN), "fcm-token-A");

    // A changed token refused three times keeps the old one stored: the next upload names it.
    host.server.setFault(FakeServer::PUSH_TOKEN, FakeServer::Fault::SERVER_ERROR);
    p.push.token = "fcm-token-B";
    later(0);
    start();
    ASSERT_TRUE(awaitRefusals(3));
    // Had the refused token been stored, the next start would see it as unchanged and could not
    // name fcm-token-A as the old one.
    EXPECT_EQ(store(MyPushNotifications::KEY_TOKEN), "fcm-token-A");
    host.server.clearFaults();
    later(0);
    start();
    ASSERT_TRUE(awaitUploads(1));
    EXPECT_EQ(uploads().at(0).get("token"), "fcm-token-B");
    EXPECT_EQ(uploads().at(0).get("old_token"), "fcm-token-A");
}

TEST_F(ServicesPushTest, AnInstallWithADevelopmentMarkerUploadsAsDevelopment) {
    // The temporary stream closes at the end of the statement, so the marker exists before the app
    // boots. ofstream creates no folders: install must already be there.
    std::ofstream(folder + "/install/dev.env") << "";
    emulate(rt::DeviceProfile::android());
    start();
    ASSERT_TRUE(awaitUploads(1));
    EXPECT_EQ(uploads().at(0).get("env"), "development");
}

TEST_F(ServicesPushTest, APermissionGrantedInTheSettingsRegistersAtTheNextResume) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::android());
    p.push.promptAnswer = rt::PushService::DENIED;
    // The opt-in registers even after a refusal. If that succeeded, the device would be registered
    // already and the resumes below would show nothing.
    p.push.failsRegistration = true;
    start();
    EXPECT_FALSE(push()->isRegistered());
    EXPECT_EQ(p.push.registrations, 1) << "the opt-in registers after the prompt, whatever it was";
    EXPECT_EQ(count("[MyPushNotifications] <ERROR> onRegisterFailed() @ code: "
                    "SERVICE_NOT_AVAILABLE, data: emulated failure"),
              1);
    EXPECT_EQ(p.push.prompts, 1);
    int answers = 0;
    push()->requestAuthorisation([&] { ++answers; });
    EXPECT_EQ(answers, 1) << "decided: at once, with no prompt";
    EXPECT_EQ(p.push.prompts, 1);

    // From here registration would succeed, so only the refused permission can hold it back at the
    // first resume.
    p.push.failsRegistration = false;
    platformEvent(rt::Event::DEACTIVATE);
    platformEvent(rt::Event::ACTIVATE);
    deliver();
    EXPECT_EQ(p.push.registrations, 1) << "still refused: a resume registers nothing";
    p.push.status = rt::PushService::AUTHORIZED;  // the player changes the device settings
    platformEvent(rt::Event::DEACTIVATE);
    platformEvent(rt::Event::ACTIVATE);
    deliver();
    EXPECT_TRUE(push()->isRegistered());
    push()->registerDevice([&] { ++answers; });
    EXPECT_EQ(answers, 2) << "registered: at once";
    // The opt-in's failed attempt and the resume's successful one; the call just above added none.
    EXPECT_EQ(p.push.registrations, 2);
}

TEST_F(ServicesPushTest, IosSendsTheDeviceTokenOnceTheHostHasAnsweredAndUntilThenAgain) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    host.server.setFault(FakeServer::APN_REGIST, FakeServer::Fault::SERVER_ERROR);
    start();
    // Waits for the logged status as well as the request, otherwise the flags below might be read
    // before the answer was handled.
    ASSERT_TRUE(runUntil([&] {
        return host.server.requestsTo(FakeServer::APN_REGIST).size() == 1 &&
               !linesFrom("[PnPushIOS] send() @ HTTP ステータス: 500").empty();
    }));
    {
        const FakeServer::Request r = host.server.requestsTo(FakeServer::APN_REGIST).at(0);
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.get("registration_id"), p.remote.deviceToken);
        EXPECT_EQ(r.get("app_id"), "kv-pelmora");
        EXPECT_EQ(r.get("client_id"), "1");
        EXPECT_EQ(r.get("apn_div"), "production");
    }
    EXPECT_EQ(saved(MyPushNotifications::KEY_PUSH_FLG), "true") << "the question was asked";
    // The two flags are separate: the question counts as asked although the host refused, so the
    // next start registers without a prompt.
    EXPECT_FALSE(store(MyPushNotifications::KEY_REGIST_FLG)) << "the host did not take it";
    EXPECT_TRUE(uploads().empty()) << "iOS sends no token upload";

    // The next start registers again without asking, and the host takes it this time.
    host.server.clearFaults();
    later(0);
    start();
    EXPECT_EQ(p.push.prompts, 1);
    ASSERT_TRUE(runUntil([&] { return store(MyPushNotifications::KEY_REGIST_FLG) == "true"; }));
    EXPECT_EQ(host.server.requestsTo(FakeServer::APN_REGIST).size(), 1u);

    later(0);
    start();
    ASSERT_TRUE(runUntil([&] { return push()->isRegistered(); }));
    settleHost();
    EXPECT_TRUE(host.server.requestsTo(FakeServer::APN_REGIST).empty()) << "registered: nothing";
    // One subscription each from the first two starts. This list spans all three, unlike the
    // host's requests, which start() clears.
    EXPECT_EQ(p.remote.subscriptions.size(), 2u);
}

TEST_F(ServicesPushTest, ThePushEnvironmentIsReadFromTheEntitlementsThatAreNotCommentedOut) {
    struct Case {
        std::string entitlements;
        std::string environment;
    };
    // The commented-out value stands first in both mixed cases, once for each environment, so
    // taking the first match or preferring one word would fail. With no live value the result is
    // empty.
    for (const Case& c : {
             Case{"<string>production</string>", "production"},
             Case{"<key>aps-environment</key>\n\t<string>development</string>", "development"},
             Case{"<!-- <string>production</string> -->\n<string>development</string>",
                  "development"},
             Case{"<!--<string>development</string>-->\u3000<string>production</string>",
                  "production"},
             Case{"<!--<string>production</string>-->", ""},
             Case{"", ""},
         }) {
        rt::AppDescriptor d;
        d.entitlements = c.entitlements;
        EXPECT_EQ(PnPushIOS::pushEnvironment(d.text()), c.environment) << c.entitlements;
    }
}

TEST_F(ServicesPushTest, TheRegistrarSubscribesOnlyWithAnEnvironmentAndAStyleAndAtMostOnceAMinute) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    // Boots without calling the opt-in, whose own registration would add to the subscriptions
    // counted here.
    boot();
    step();
    int done = 0;
    {
        PnPushIOS registrar("kv-pelmora", "1", host.server.host());
        registrar._regist([&] { ++done; });
        registrar._regist([&] { ++done; });
        EXPECT_EQ(p.remote.subscriptions.size(), 1u) << "the second lies within 60 s";
        deliver();
        // Two calls share one subscription, and the second call's completion replaces the first's:
        // done is 1, not 2.
        EXPECT_EQ(done, 1) << "the latest completion, once";
        // Exactly 60 s is already enough for another subscription.
        advanceClock(60);
        registrar._regist([&] { ++done; });
        EXPECT_EQ(p.remote.subscriptions.size(), 2u);
        deliver();
        EXPECT_EQ(done, 2);
    }
    p.remote.styles.clear();  // the player refused notifications
    {
        // A new registrar has no recent attempt behind it, so the missing style, not the
        // one-minute limit, is what stops it.
        PnPushIOS registrar("kv-pelmora", "1", host.server.host());
        registrar._regist([&] { ++done; });
        EXPECT_EQ(p.remote.subscriptions.size(), 2u);
    }
    // The style is back, leaving the environment as the one thing missing.
    p.remote.styles = {"alert"};
    p.entitlements("");
    {
        PnPushIOS registrar("kv-pelmora", "1", host.server.host());
        registrar._regist([&] { ++done; });
        EXPECT_EQ(p.remote.subscriptions.size(), 2u) << "no environment: no subscriber";
    }
    deliver();
    // Still the two from the first registrar: an attempt that does not subscribe runs no
    // completion.
    EXPECT_EQ(done, 2);
}

}  // namespace
