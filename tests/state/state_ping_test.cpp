/*
 * Starts the app against a local fake server and checks the ping it sends. Until one ping succeeds
 * a start sends "ini"; after that the first start on a new local day sends "act" with the install
 * date. The labels are saved after a successful answer, so a failed ping is sent again at the next
 * start. The tests move the wall clock to reach another day.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "fake_server/FakeServer.h"
#include "state/MyDB.h"
#include "support/AppFixture.h"
#include "support/FakeServerRun.h"

namespace {

using Fault = FakeServer::Fault;

class StatePingTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        setenv("PELMORA_API_HOST", server.host().c_str(), 1);
    }
    void TearDown() override {
        // The base ends first, while the host variable is still set. Unsetting it keeps the
        // address from later tests in this process.
        AppFixture::TearDown();
        unsetenv("PELMORA_API_HOST");
    }
    // One start of the app: the pings it sent, once every answer is in.
    std::vector<FakeServer::Request> start() {
        relaunch(false);
        // Cleared between the end of the old run and the new boot, so the list holds the pings of
        // this start alone.
        server.clearRequests();
        boot();
        EXPECT_TRUE(runUntilIdle(true));
        return server.requestsTo(FakeServer::PING);
    }
    std::string today() const { return MyDB::dateLabel(rt::Clock::wallMs()); }

    FakeServer server;
};

TEST(StatePingDateLabelTest, PadsMonthAndDay) {
    std::tm t{};
    // Months count from 0, so 2 is March. mktime reads local time, as the label does, and noon
    // stays clear of the day's edges.
    t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 12;
    EXPECT_EQ(MyDB::dateLabel(static_cast<double>(mktime(&t)) * 1000), "2024-03-05");
}

TEST_F(StatePingTest, IniUntilOneSucceedsThenActOncePerNewLocalDay) {
    // A 500, a time-out and a dropped answer store nothing: the next start sends "ini" again.
    server.setSlowMs(300);
    for (Fault f : {Fault::SERVER_ERROR, Fault::SLOW, Fault::NO_ANSWER}) {
        server.setFault(FakeServer::PING, f);
        relaunch(false);
        server.clearRequests();
        boot();
        // The request must have reached the server before the clock moves, so that the time-out
        // hits a ping under way. start() has no such pause, so its steps are repeated here.
        ASSERT_TRUE(runUntil([&] { return server.requestsTo(FakeServer::PING).size() == 1; }));
        if (f == Fault::SLOW) advanceClock(MyDB::TIMEOUT_MS / 1000);
        ASSERT_TRUE(runUntilIdle(true));
        auto sent = server.requestsTo(FakeServer::PING);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].get("mode"), "ini");
        EXPECT_FALSE(saved("install"));
        EXPECT_FALSE(saved("active_label"));
        EXPECT_TRUE(root->so->data.get("install").isNothing());
    }
    server.clearFaults();

    auto sent = start();
    ASSERT_EQ(sent.size(), 1u);
    const std::string day1 = today();
    EXPECT_EQ(sent[0].get("mode"), "ini");
    EXPECT_EQ(sent[0].get("os"), "2");
    EXPECT_EQ(sent[0].get("app_id"), "182");
    EXPECT_EQ(sent[0].params.count("install_date"), 0u);
    // Text that is not a number makes std::stoi throw, which fails the test as well.
    const int ram = std::stoi(sent[0].get("ram"));
    EXPECT_TRUE(ram >= 1 && ram <= 99999);
    EXPECT_EQ(savedInt("install"), 1);
    EXPECT_EQ(saved("install_date_label"), day1);
    EXPECT_EQ(saved("active_label"), day1);

    EXPECT_TRUE(start().empty());  // the same day

    rt::Clock::shiftWall(24 * 3600 * 1000.0);
    sent = start();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].get("mode"), "act");
    EXPECT_EQ(sent[0].get("install_date"), day1);
    EXPECT_EQ(saved("install_date_label"), day1);
    EXPECT_EQ(saved("active_label"), today());
    EXPECT_NE(today(), day1);

    EXPECT_TRUE(start().empty());

    // A failed "act" leaves the day unrecorded, so the next start of that day tries again.
    rt::Clock::shiftWall(24 * 3600 * 1000.0);
    server.setFault(FakeServer::PING, Fault::SERVER_ERROR);
    EXPECT_EQ(start().size(), 1u);
    server.clearFaults();
    sent = start();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].get("mode"), "act");
    EXPECT_EQ(saved("active_label"), today());
}

TEST_F(StatePingTest, WithoutAnInstallDateNothingIsSentAndWithoutAHostTheGameGoesOn) {
    ASSERT_EQ(start().size(), 1u);
    // The install stays recorded but its date is gone. After three days an "act" would be due, yet
    // it has no date to send.
    root->so->data["install_date_label"] = Value::null();
    root->so->flush();
    rt::Clock::shiftWall(3 * 24 * 3600 * 1000.0);
    EXPECT_TRUE(start().empty());

    // The first start saved "install", so finding it absent below relies on relaunch(true)
    // dropping the saved data.
    relaunch(true);
    unsetenv("PELMORA_API_HOST");
    server.clearRequests();
    boot();
    ASSERT_TRUE(runUntilIdle(true));
    EXPECT_GT(stepUntilStarted(), 0);
    EXPECT_FALSE(saved("install"));
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
