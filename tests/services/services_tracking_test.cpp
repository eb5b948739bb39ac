// Tracking authorisation and the advertising identifier: the desktop's dummy a second after
// it is asked, a phone's identifier or its failure, the question asked only while it is open,
// and one waiting caller at a time.
#include <gtest/gtest.h>

#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/DeviceProfile.h"
#include "services/MyIDFA.h"
#include "support/TrackingEmulation.h"
#include "util/Device.h"
#include "util/Log.h"

namespace {

// Puts the process-wide clock, runtime, device profile and log into a known state, so that each
// test steps virtual time by hand instead of waiting, and can read the log lines it caused.
class ServicesTrackingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        Log::setQuiet(true);
        Log::setTap([this](const std::string& line) { lines.push_back(line); });
    }
    // The tap captures this fixture, so it is cleared before the fixture goes; a later log line
    // would otherwise write into a dead vector. The profile is global too and returns to the
    // desktop for whatever test follows.
    void TearDown() override {
        Log::setTap(nullptr);
        Log::setQuiet(false);
        on(rt::DeviceProfile::desktop());
    }
    // Device keeps answers from earlier questions, so the cache is dropped after the profile
    // changes; otherwise a test could go on seeing the previous device.
    static void on(const rt::DeviceProfile& profile) {
        rt::DeviceProfile::setCurrent(profile);
        Device::resetCache();
    }
    void advance(double ms) { rt::Runtime::get().advanceTime(ms); }
    std::vector<std::string> lines;
};

TEST_F(ServicesTrackingTest, TheDesktopAnswersTheDummyIdentifierOneSecondAfterTheFetch) {
    MyIDFA idfa;
    EXPECT_FALSE(idfa.isAuthorisationRequired()) << "the desktop asks no tracking question";
    int answers = 0;
    idfa.getIDFA([&] { ++answers; });
    // One millisecond short of the second there is neither a callback nor an identifier; the step
    // to 1000 ms brings both.
    advance(999);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(idfa.hasIDFA());
    advance(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(idfa.idfa(), "dummy-idfa");
    EXPECT_TRUE(idfa.hasIDFA());
    EXPECT_TRUE(idfa.hasValidIDFA());
    advance(5000);
    EXPECT_EQ(answers, 1);
}

TEST_F(ServicesTrackingTest, APhoneStoresTheIdentifierOrNoneAndCallsBackOnceEitherWay) {
    on(rt::DeviceProfile::ios());
    TrackingEmulation device;
    device.status = rt::TrackingService::AUTHORIZED;
    MyIDFA idfa;
    EXPECT_TRUE(idfa.hasAuthorisation());
    struct Case {
        std::string id;
        bool fails;
        bool has;
        bool valid;
    };
    // One idfa runs through the cases in order. The zero identifier and the empty text count as
    // stored but not as valid; the failing fetch comes last, so it also has to clear the value
    // stored before it.
    for (const Case& c : {Case{"E621E1F8-C36C-495A-93FC-0C247A3E6E5F", false, true, true},
                          Case{MyIDFA::ZERO_IDFA, false, true, false}, Case{"", false, true, false},
                          Case{"", true, false, false}}) {
        SCOPED_TRACE(c.id + (c.fails ? " failing" : ""));
        device.advertisingId = c.id;
        device.failsFetch = c.fails;
        int answers = 0;
        idfa.getIDFA([&] { ++answers; });
        EXPECT_EQ(answers, 0) << "the device answers between frames";
        advance(1);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(idfa.hasIDFA(), c.has);
        EXPECT_EQ(idfa.hasValidIDFA(), c.valid);
    }
    EXPECT_FALSE(idfa.idfa().has_value()) << "a failed fetch leaves none";
}

TEST_F(ServicesTrackingTest, TheQuestionIsAskedOnlyWhileItIsOpen) {
    on(rt::DeviceProfile::ios());
    TrackingEmulation device;
    MyIDFA idfa;
    EXPECT_TRUE(idfa.isAuthorisationRequired());
    // Holding the answer back separates the prompt from the player's choice, so the callback can
    // be seen to wait.
    device.answersPromptAtOnce = false;
    int answers = 0;
    idfa.requestAuthorisation([&] { ++answers; });
    EXPECT_EQ(device.prompts, 1);
    advance(1);
    EXPECT_EQ(answers, 0) << "the player has not answered";
    device.promptAnswer = rt::TrackingService::DENIED;
    device.answerPrompt();
    advance(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(idfa.authorisationStatus(), rt::TrackingService::DENIED);
    EXPECT_FALSE(idfa.isAuthorisationRequired());
    EXPECT_FALSE(idfa.hasAuthorisation());

    // No time is advanced here: with the status decided, the callback runs inside the call itself.
    idfa.requestAuthorisation([&] { ++answers; });
    EXPECT_EQ(answers, 2) << "decided: at once, asking nothing";
    EXPECT_EQ(device.prompts, 1);
}

TEST_F(ServicesTrackingTest, ASecondCallerWhileOneWaitsHearsTheAnswerAndTheFirstNever) {
    for (const auto& profile : {rt::DeviceProfile::ios(), rt::DeviceProfile::desktop()}) {
        SCOPED_TRACE(profile.name);
        on(profile);
        TrackingEmulation device;
        // Keeps the phone's first fetch pending while the second call arrives; on the desktop the
        // one-second delay does the same.
        device.answersFetchAtOnce = false;
        MyIDFA idfa;
        int first = 0, second = 0;
        idfa.getIDFA([&] { ++first; });
        idfa.getIDFA([&] { ++second; });
        device.answerFetch();
        advance(1000);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        // A leftover answer to the first request would surface here as a late extra call.
        advance(5000);
        EXPECT_EQ(second, 1);
    }
}

}  // namespace
