// The opt-in sequence on the real root: what is asked in which order on a phone with its
// services emulated, when the completion runs (and that only the chain's end counts), the
// questions parked while the app is away, the resume interstitial held back until the
// sequence has completed, and the consent refresh's retries.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AppLovinMax.h"
#include "app/SceneController.h"
#include "scene/MainScene.h"
#include "scene/TitleScene.h"
#include "services/MyIDFA.h"
#include "services/MyPushNotifications.h"
#include "services/MyUMP.h"
#include "support/ServicesAppFixture.h"

namespace {

class ServicesOptInTest : public ServicesAppFixture {
  protected:
    // Boots, waits for the title and the ad ids, then starts the game: the opt-in is called
    // once the curtain has closed behind the title.
    void leaveTitle() {
        if (!root) boot();
        ASSERT_GT(stepUntilStarted(), 0);
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        step(60);
        passTitleAd();
        tap(320, 820);  // skips the intro
        step(2);
        tap(320, 820);  // starts
        for (int i = 0; i < 400 && startedName() != MainScene::SCENE_NAME; ++i) step();
        ASSERT_EQ(startedName(), MainScene::SCENE_NAME);
        step(30);
    }
    // The questions and fetches the phone was asked, in order.
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const std::string& w : phone->journal.whats())
            if (w == "push prompt" || w == "tracking prompt" || w == "tracking identifier" ||
                w == "consent form")
                out.push_back(w);
        return out;
    }
    bool sdkStarted() const { return !phone->max.callsTo("InitializeSdk").empty(); }
    // A resume by the player, a minute after leaving.
    void userResume() {
        platformEvent(rt::Event::DEACTIVATE);
        advanceClock(60);
        platformEvent(rt::Event::ACTIVATE);
        step(2);
    }
    static inline const std::string RESUME_INTERSTITIAL =
        "[Main] interAdStartCallback() @ 静止インステ開始。 区分: Chudan";
};

TEST_F(ServicesOptInTest, FirstRunOnIosAsksPushThenTrackingThenCompletesWithTheIdentifier) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    // The refresh has answered during the title: the chain is built, nothing is asked yet.
    EXPECT_EQ(p.journal.whats(), std::vector<std::string>{"consent refresh"});
    EXPECT_EQ(optIn()->chain(),
              (std::deque<MyOptIn::Step>{MyOptIn::Step::PUSH, MyOptIn::Step::IDFA}));
    EXPECT_EQ(count(COMPLETION), 0);

    leaveTitle();
    EXPECT_EQ(questions(),
              (std::vector<std::string>{"push prompt", "tracking prompt", "tracking identifier"}));
    EXPECT_EQ(count(COMPLETION), 1);
    EXPECT_TRUE(optIn()->optInCompleted());
    EXPECT_EQ(shori()->idfa->idfa(), p.tracking.advertisingId);
    EXPECT_EQ(ad()->IDFA(), p.tracking.advertisingId) << "the completion carried the identifier";
    EXPECT_TRUE(sdkStarted()) << "ids, identifier and consent answer: the ads start";
    EXPECT_TRUE(savedValue(folder + "/storage/pelmoraDB.db", "System.PnPushFlg") == "true");

    // Leaving the title again in the same run asks nothing.
    sc()->toScene(sceneClass<TitleScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_EQ(questions().size(), 3u);
    EXPECT_EQ(count(COMPLETION), 1);
}

TEST_F(ServicesOptInTest, TheConsentFormComesLastAndOnlyWhenTrackingWasAuthorised) {
    struct Case {
        std::string trackingAnswer;
        bool formShown;
        bool consentObtained;
    };
    for (const Case& c : {Case{rt::TrackingService::AUTHORIZED, true, true},
                          Case{rt::TrackingService::DENIED, false, false}}) {
        SCOPED_TRACE(c.trackingAnswer);
        relaunch(true);
        lines.clear();
        EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
        p.ump.statusAfterRefresh = "required";
        p.tracking.promptAnswer = c.trackingAnswer;
        p.ump.dismissesAtOnce = false;
        leaveTitle();
        deliver();
        std::vector<std::string> want{"push prompt", "tracking prompt", "tracking identifier"};
        if (c.formShown) {
            want.push_back("consent form");
            EXPECT_FALSE(optIn()->optInCompleted()) << "the form is still up";
            EXPECT_EQ(count(COMPLETION), 0);
            p.ump.dismiss();
            deliver();
        }
        EXPECT_EQ(questions(), want);
        EXPECT_TRUE(optIn()->optInCompleted());
        EXPECT_EQ(count(COMPLETION), 1);
        // The answers as they stand reach attribution and the ads.
        EXPECT_EQ(shori()->ump->isConsentObtained(), c.consentObtained);
        EXPECT_TRUE(std::count(lines.begin(), lines.end(),
                               std::string("[MyTenjin] setOptInOut() @ optIn: ") +
                                   (c.consentObtained ? "true" : "false")) == 1);
    }
}

TEST_F(ServicesOptInTest, ALaterRunWithNothingToAskCompletesOnTheTitleAndAgainWithTheIdentifier) {
    {
        EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
        p.ump.statusAfterRefresh = "obtained";
        leaveTitle();
        ASSERT_TRUE(optIn()->optInCompleted());
        ASSERT_TRUE(runUntil([&] {
            return root->so->data.get(MyPushNotifications::KEY_REGIST_FLG).toBoolean();
        })) << "the push host took the device token";
    }
    // The same phone again: push asked once per install, tracking decided, consent obtained.
    relaunch(false);
    phone->journal.entries.clear();
    lines.clear();
    times.clear();
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    deliver();
    EXPECT_EQ(questions(), std::vector<std::string>{"tracking identifier"})
        << "the identifier is fetched at once; nothing is asked";
    EXPECT_EQ(count(COMPLETION), 2) << "once at the build, once when the identifier arrived";
    EXPECT_TRUE(optIn()->optInCompleted());
    EXPECT_EQ(startedName(), "TitleScene") << "all of it during the title";
    const auto setups = linesFrom("[AppLovinMax] initSDK() @ スキップ: IDFA を取得できていない。");
    EXPECT_EQ(setups.size(), 1u) << "the first completion had no identifier yet";
    ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
    EXPECT_TRUE(sdkStarted());
    EXPECT_TRUE(phone->remote.subscriptions.size() == 1)
        << "the push host answered the first registration: none again";

    leaveTitle();
    EXPECT_EQ(count(COMPLETION), 2) << "call after completion does nothing";
}

TEST_F(ServicesOptInTest, ARefreshAnsweringAfterTheCallCompletesOnceMoreButOnlyTheChainCounts) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    p.ump.answersRefresh = false;
    p.push.answersPromptAtOnce = false;
    leaveTitle();
    // Built inside the call from what was known then: consent still "unknown", so no form.
    EXPECT_EQ(optIn()->chain(), std::deque<MyOptIn::Step>{MyOptIn::Step::IDFA});
    EXPECT_EQ(questions(), std::vector<std::string>{"push prompt"});
    p.ump.answerRefresh();
    deliver();
    EXPECT_EQ(count(COMPLETION), 1) << "the refresh's answer runs the completion at once";
    EXPECT_FALSE(optIn()->optInCompleted()) << "but the chain has not ended";
    p.push.answerPrompt();
    deliver();
    EXPECT_EQ(count(COMPLETION), 2);
    EXPECT_TRUE(optIn()->optInCompleted());
    EXPECT_EQ(questions(),
              (std::vector<std::string>{"push prompt", "tracking prompt", "tracking identifier"}));
}

TEST_F(ServicesOptInTest, AStepThatFallsDueWhileTheAppIsAwayWaitsForItsReturn) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    p.push.answersPromptAtOnce = false;
    leaveTitle();
    ASSERT_EQ(questions(), std::vector<std::string>{"push prompt"});
    // The system prompt takes the app out of the foreground; the answer comes meanwhile.
    platformEvent(rt::Event::DEACTIVATE);
    p.push.answerPrompt();
    deliver();
    EXPECT_EQ(questions(), std::vector<std::string>{"push prompt"}) << "nothing asked while away";
    EXPECT_EQ(optIn()->waitingStep(), MyOptIn::Step::IDFA);
    platformEvent(rt::Event::ACTIVATE);
    deliver();
    EXPECT_EQ(questions(),
              (std::vector<std::string>{"push prompt", "tracking prompt", "tracking identifier"}));
    EXPECT_FALSE(optIn()->waitingStep().has_value());
    EXPECT_TRUE(optIn()->optInCompleted());
}

TEST_F(ServicesOptInTest, TheResumeInterstitialWaitsForTheCompletion) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    p.push.answersPromptAtOnce = false;
    leaveTitle();
    ASSERT_FALSE(optIn()->optInCompleted());
    // The rectangle is ready (the ads started as an earlier completion would start them).
    ad()->setup(p.tracking.advertisingId, true);
    deliver();
    ASSERT_TRUE(ad()->isReadyInterAdRectan());
    ASSERT_TRUE(ad()->getChudanFukkiOn());

    userResume();
    EXPECT_EQ(count(RESUME_INTERSTITIAL), 0) << "the sequence has not completed";

    p.push.answerPrompt();
    deliver();
    ASSERT_TRUE(optIn()->optInCompleted());
    userResume();
    EXPECT_EQ(count(RESUME_INTERSTITIAL), 1) << "the first resume after the completion";
    EXPECT_TRUE(ad()->isShownInterAdMC());
}

TEST_F(ServicesOptInTest, ConsentRefreshRetriesNetworkFailuresAfterOneTwoAndFourSeconds) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    p.ump.refreshFailures = {3, 3, 3};  // iOS 3: "network"
    boot();
    step();
    for (int i = 0; i < 8; ++i) advanceClock(1);
    const std::vector<double> at = p.journal.times("consent refresh");
    ASSERT_EQ(at.size(), 4u);
    EXPECT_DOUBLE_EQ(at[1] - at[0], 1000);
    EXPECT_DOUBLE_EQ(at[2] - at[1], 2000);
    EXPECT_DOUBLE_EQ(at[3] - at[2], 4000);
    EXPECT_EQ(count("[MyOptIn] onConsentInfoUpdated() @ 同意情報の更新: true"), 1)
        << "the opt-in hears one answer, after the retries";
    EXPECT_EQ(count("[MyOptIn] onConsentInfoUpdated() @ 同意情報の更新: false"), 0);
    EXPECT_EQ(linesFrom("[MyUMP] retry() @ ").size(), 3u);

    // The count is not reset: a later refresh's first retry waits the next delay, 8 s.
    p.ump.refreshFailures = {3};
    bool answered = false;
    shori()->ump->requestConsentInfoUpdate([&](bool ok) { answered = ok; });
    deliver();
    advanceClock(7.9);
    EXPECT_FALSE(answered);
    advanceClock(0.2);
    EXPECT_TRUE(answered);
}

TEST_F(ServicesOptInTest, OnlyTheNetworkFailureOfEachPlatformIsRetried) {
    struct Case {
        rt::DeviceProfile profile;
        int error;
        bool retried;
    };
    for (const Case& c : {Case{rt::DeviceProfile::ios(), 3, true},          // "network"
                          Case{rt::DeviceProfile::ios(), 2, false},         // "invalid_app_id"
                          Case{rt::DeviceProfile::android(), 2, true},      // "internet_error"
                          Case{rt::DeviceProfile::android(), 1, false}}) {  // "internal_error"
        SCOPED_TRACE(c.profile.name + " " + std::to_string(c.error));
        relaunch(true);
        lines.clear();
        EmulatedPhone& p = emulate(c.profile);
        p.ump.refreshFailures = {c.error};
        boot();
        step();
        deliver();
        advanceClock(1.5);
        EXPECT_EQ(p.journal.times("consent refresh").size(), c.retried ? 2u : 1u);
        EXPECT_EQ(count(std::string("[MyOptIn] onConsentInfoUpdated() @ 同意情報の更新: ") +
                        (c.retried ? "true" : "false")),
                  1);
        // A refresh that failed for good still builds the chain from what the services say.
        EXPECT_FALSE(optIn()->chain().empty());
    }
}

}  // namespace
