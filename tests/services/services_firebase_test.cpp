// The analytics service: started once, after the opt-in; it receives paid ad impressions as
// its standard ad-impression event and drops those that come before its start.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/MyFirebase.h"
#include "support/AnalyticsRecorder.h"
#include "util/Log.h"

namespace {

// Drives MyFirebase on its own, without an app root. An AnalyticsRecorder takes the place of the
// platform's service and keeps the starts and events it is given; a test that wants a service
// creates it before MyFirebase, whose constructor already logs the version. Log lines reach the
// tests through a tap on the global Log.
class ServicesFirebaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::setTap([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The tap holds this fixture's address, so it must be gone before the fixture is
        // destroyed, or the next log line would write into a dead object.
        Log::setTap(nullptr);
        Log::setQuiet(false);
    }
    bool logged(const std::string& line) const {
        // Compares whole lines, so a changed prefix or ending also fails.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
};

TEST_F(ServicesFirebaseTest, WhereThereIsNoServiceNothingStartsAndNothingIsSent) {
    MyFirebase firebase;
    EXPECT_TRUE(logged("[MyFirebase] MyFirebase() @ Analytics VERSION: -"));
    firebase.initialize();
    EXPECT_TRUE(logged("[MyFirebase] initialize() @ この端末はサポートされていません。"));
    EXPECT_FALSE(firebase.initialized());
    AnalyticsRecorder recorder;  // a service that appears later is not used until started
    firebase.logAdImpression("u1", "BANNER", "net", 0.5);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ServicesFirebaseTest, AFailedStartIsTriedAgainAndAStartedServiceStartsOnce) {
    AnalyticsRecorder recorder;
    recorder.startSucceeds = false;
    MyFirebase firebase;
    EXPECT_TRUE(logged("[MyFirebase] MyFirebase() @ Analytics VERSION: 11.2.0"));
    firebase.initialize();
    EXPECT_TRUE(logged("[MyFirebase] <ERROR> initialize @ 初期化エラー"));
    EXPECT_FALSE(firebase.initialized());
    // Falls between the failed start and the good one; the check at the end shows it is not sent
    // late.
    firebase.logAdImpression("u1", "BANNER", "net", 0.5);
    recorder.startSucceeds = true;
    firebase.initialize();
    EXPECT_TRUE(firebase.initialized());
    // The third call leaves starts at 2, because a started service returns without starting again.
    firebase.initialize();
    EXPECT_EQ(recorder.starts, 2) << "the failed start and the good one";
    EXPECT_TRUE(recorder.events.empty()) << "an impression before the start is not kept";
}

TEST_F(ServicesFirebaseTest, AnImpressionCarriesItsUnitFormatSourceAndValue) {
    AnalyticsRecorder recorder;
    MyFirebase firebase;
    firebase.initialize();
    firebase.logAdImpression("rv_and_182", "REWARDED", "Network A", 0.0345);
    // The last two arguments replace the defaults, AppLovin and USD, that the first call relies
    // on.
    firebase.logAdImpression("ban_and_182", "BANNER", "Network B", 0.001, "Other", "JPY");
    ASSERT_EQ(recorder.events.size(), 2u);
    const auto& first = recorder.events[0];
    EXPECT_EQ(first.name, "ad_impression");
    EXPECT_EQ(first.text("ad_platform"), "AppLovin");
    EXPECT_EQ(first.text("ad_source"), "Network A");
    EXPECT_EQ(first.text("ad_format"), "REWARDED");
    EXPECT_EQ(first.text("ad_unit_name"), "rv_and_182");
    EXPECT_DOUBLE_EQ(first.number("value"), 0.0345);
    EXPECT_EQ(first.text("currency"), "USD");
    EXPECT_EQ(recorder.events[1].text("ad_platform"), "Other");
    EXPECT_EQ(recorder.events[1].text("currency"), "JPY");
}

}  // namespace
