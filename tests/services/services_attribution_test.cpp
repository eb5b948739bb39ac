// Attribution on the real root with the extension emulated and the fake app API host: the
// switch request, the start only once the switch and the consent answer are both in, the
// opt-out without consent, connect again on an Android resume, the iOS conversion counter
// that stops at 63, and the API key that reaches the SDK and no log line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "scene/MainScene.h"
#include "services/MyTenjin.h"
#include "support/ServicesAppFixture.h"

namespace {

const std::string kApiKey = "K7Q2M9X4R1T8W5Z3B6N0C2V7L4P9D1F6";

class ServicesAttributionTest : public ServicesAppFixture {
  protected:
    void SetUp() override {
        ServicesAppFixture::SetUp();
        setenv("PELMORA_ATTRIBUTION_API_KEY", kApiKey.c_str(), 1);
    }
    void bootToTitle() {
        lines.clear();
        host.server.clearRequests();
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
    }
    bool awaitSwitch() {
        return runUntil([&] { return tenjin()->completedServerCheck(); });
    }
    MyTenjin* tenjin() { return shori()->tenjin.get(); }
    // The attribution SDK's calls, by function.
    std::vector<std::string> sdk() const { return phone->tenjin.functions(); }
};

TEST_F(ServicesAttributionTest, TheSdkStartsOnlyOnceTheSwitchAndTheConsentAnswerAreIn) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    bootToTitle();
    ASSERT_TRUE(awaitSwitch());
    const auto asked = host.server.requestsTo(FakeServer::TENJIN_STAT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].target.rfind("/tenjin/get_tenjin_stat.php?app_id=182&os=ios&rnd=", 0), 0u);
    EXPECT_TRUE(tenjin()->enabled());
    EXPECT_TRUE(sdk().empty()) << "switched on, but the opt-in has not answered";

    optIn()->call();  // push and tracking are asked and answered at once
    deliver();
    EXPECT_EQ(sdk(), (std::vector<std::string>{"KRVTenjinSetup", "KRVTenjinConnect",
                                               "KRVTenjinUpdatePostbackConversionValue"}));
    EXPECT_EQ(p.tenjin.calls[0].text(0), kApiKey);
    const auto& value = p.tenjin.calls[2];
    EXPECT_EQ(value.number(0), 0) << "the launch's value, reported once set up";
    EXPECT_EQ(value.text(1), "medium");
    EXPECT_FALSE(value.flag(2));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << "a log line names the key: " << line;
}

TEST_F(ServicesAttributionTest, WithoutConsentTheSdkIsSetUpOptedOutAndConnectedEachCompletion) {
    EmulatedPhone& p = emulate(rt::DeviceProfile::ios());
    p.ump.statusAfterRefresh = "required";
    p.tracking.promptAnswer = rt::TrackingService::DENIED;  // so no form: consent stays required
    bootToTitle();
    ASSERT_TRUE(awaitSwitch());
    optIn()->call();
    deliver();
    EXPECT_EQ(sdk(),
              (std::vector<std::string>{"KRVTenjinSetup", "KRVTenjinOptOut", "KRVTenjinConnect",
                                        "KRVTenjinUpdatePostbackConversionValue"}));
    // A later start whose refresh fails for good knows no consent: nothing to ask, so it
    // completes twice (at the build, and with the identifier), both times without consent.
    relaunch(false);
    p.tenjin.calls.clear();
    p.ump.status = "unknown";
    p.ump.refreshFailures = {1};   // iOS 1: "internal", not retried
    p.ump.answersRefresh = false;  // held until the switch has answered
    bootToTitle();
    ASSERT_TRUE(awaitSwitch());
    p.ump.answerRefresh();
    deliver();
    ASSERT_EQ(count(COMPLETION), 2);
    EXPECT_EQ(p.tenjin.callsTo("KRVTenjinSetup").size(), 1u);
    EXPECT_EQ(p.tenjin.callsTo("KRVTenjinOptOut").size(), 2u);
    EXPECT_EQ(p.tenjin.callsTo("KRVTenjinConnect").size(), 2u);
    EXPECT_TRUE(p.tenjin.callsTo("KRVTenjinOptIn").empty()) << "no opt-in is ever sent";
}

TEST_F(ServicesAttributionTest, ASwitchOfZeroOrNothingOrAnErrorPageStartsNothing) {
    struct Case {
        std::string name;
        std::optional<std::string> answer;
        bool serverError;
    };
    for (const Case& c :
         {Case{"zero", "0", false}, Case{"empty", "", false}, Case{"500", std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        relaunch(true);
        host.server.clearFaults();
        if (c.answer) host.server.setAnswer(FakeServer::TENJIN_STAT, *c.answer);
        if (c.serverError)
            host.server.setFault(FakeServer::TENJIN_STAT, FakeServer::Fault::SERVER_ERROR);
        EmulatedPhone& p = emulate(rt::DeviceProfile::android());
        bootToTitle();
        if (c.serverError)
            ASSERT_TRUE(runUntil([&] {
                return !linesFrom("[MyTenjin] <ERROR> apiSuccessHandler() @ HTTP ステータス 500")
                            .empty();
            }));
        else
            ASSERT_TRUE(awaitSwitch());
        optIn()->call();
        deliver();
        settleHost();
        ASSERT_TRUE(optIn()->optInCompleted());
        EXPECT_TRUE(sdk().empty());
        EXPECT_FALSE(tenjin()->enabled());
        if (c.serverError) {
            // "res_stat=ok" with a 500 is no switch: asked again after 10 s, and then it is on.
            EXPECT_FALSE(tenjin()->completedServerCheck());
            host.server.clearFaults();
            advanceClock(10);
            ASSERT_TRUE(awaitSwitch());
            EXPECT_EQ(host.server.requestsTo(FakeServer::TENJIN_STAT).size(), 2u);
            EXPECT_EQ(sdk(), (std::vector<std::string>{"KRVTenjinSetup", "KRVTenjinConnect"}))
                << "the switch came second: it starts the service";
        }
        (void)p;
    }
}

TEST_F(ServicesAttributionTest, AnAndroidResumeConnectsAgainAndAnIosOneDoesNot) {
    for (const auto& profile : {rt::DeviceProfile::android(), rt::DeviceProfile::ios()}) {
        SCOPED_TRACE(profile.name);
        relaunch(true);
        EmulatedPhone& p = emulate(profile);
        bootToTitle();
        ASSERT_TRUE(awaitSwitch());
        optIn()->call();
        deliver();
        ASSERT_EQ(p.tenjin.callsTo("KRVTenjinConnect").size(), 1u);
        platformEvent(rt::Event::DEACTIVATE);
        platformEvent(rt::Event::ACTIVATE);
        EXPECT_EQ(p.tenjin.callsTo("KRVTenjinConnect").size(), profile.name == "android" ? 2u : 1u);
    }
}

TEST_F(ServicesAttributionTest, TheIosConversionValueGoesUpOnePerLaunchAndStopsAt63) {
    emulate(rt::DeviceProfile::ios());
    bootToTitle();
    root->so->data["conversionValue"] = 61;
    platformEvent(rt::Event::EXITING);
    std::vector<std::string> reported;
    for (int launch = 0; launch < 3; ++launch) {
        relaunch(false);
        phone->tenjin.calls.clear();
        bootToTitle();
        ASSERT_TRUE(awaitSwitch());
        optIn()->call();
        deliver();
        for (const auto& c : phone->tenjin.callsTo("KRVTenjinUpdatePostbackConversionValue"))
            reported.push_back(std::to_string(static_cast<int>(c.number(0))));
        platformEvent(rt::Event::EXITING);  // the store's next flush saves the counter
        reported.push_back("|" + std::to_string(savedInt("conversionValue")));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"61", "|62", "62", "|63", "|63"}));
}

TEST_F(ServicesAttributionTest,
       WithoutAKeySettingNothingStartsAndTheOtherPlatformsAskButNeverStart) {
    unsetenv("PELMORA_ATTRIBUTION_API_KEY");
    EmulatedPhone& p = emulate(rt::DeviceProfile::android());
    bootToTitle();
    ASSERT_TRUE(awaitSwitch());
    optIn()->call();
    deliver();
    EXPECT_TRUE(p.tenjin.calls.empty());
    EXPECT_EQ(
        count("[MyTenjin] <WARNING> initialize() @ API キーが設定されていないため開始しません。"),
        1);

    // The desktop asks the switch with "other" and stops at its platform.
    relaunch(true);
    phone.reset();
    useProfile(rt::DeviceProfile::desktop());
    setenv("PELMORA_ATTRIBUTION_API_KEY", kApiKey.c_str(), 1);
    bootToTitle();
    ASSERT_TRUE(awaitSwitch());
    const auto asked = host.server.requestsTo(FakeServer::TENJIN_STAT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].get("os"), "other");
    EXPECT_GE(count("[MyTenjin] initialize() @ この端末はサポートされていません。"), 1);
}

}  // namespace
