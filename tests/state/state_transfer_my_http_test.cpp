/*
 * Sends MyHTTP requests to a FakeServer while a virtual clock decides when they time out. ask()
 * covers the plain case of one request and one answer; the timing test calls _request() itself and
 * moves the clock by hand. An answer is judged on two levels: as_stat and http_stat say how the
 * exchange ended, and ok() whether the reply can be used.
 */
#include "state/MyHTTP.h"

#include <gtest/gtest.h>

#include "fake_server/FakeServer.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "support/FakeServerRun.h"
#include "util/Log.h"

namespace {

using Fault = FakeServer::Fault;

class StateMyHTTPTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed start time, which the form test expects back as xtime.
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        Log::setQuiet(true);
    }
    void TearDown() override {
        // Lets pending work end while the server, a member of the fixture, still exists.
        runUntilIdle();
        Log::setQuiet(false);
    }
    // Sends one request and waits for its one answer.
    MyHTTPAnswer ask(MyHTTP& http, const std::string& path, rt::URLVariables fields = {}) {
        std::vector<MyHTTPAnswer> got;
        EXPECT_TRUE(http._request(path, fields, [&](const MyHTTPAnswer& a) { got.push_back(a); }));
        EXPECT_TRUE(runUntil([&] { return !got.empty(); }));
        // The default answer keeps a failed wait from indexing an empty vector, so the test can go
        // on and report.
        return got.empty() ? MyHTTPAnswer{} : got[0];
    }

    FakeServer server;
};

TEST(StateMyHTTPHostTest, OnlyHttpsHostsAndThisMachineArePlacesToSendTo) {
    // Plain http is accepted for the loopback names only. One refused host merely begins with the
    // loopback address, so comparing the start of the name would not be enough.
    struct Case {
        std::string setting, root;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"  ", ""}, Case{"api.example.com", "https://api.example.com/"},
          Case{"https://api.example.com/", "https://api.example.com/"},
          Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
          Case{"http://localhost:1", "http://localhost:1/"}, Case{"http://api.example.com", ""},
          Case{"http://127.0.0.1.evil.example", ""}, Case{"ftp://api.example.com", ""}}) {
        EXPECT_EQ(MyHTTP::hostRoot(c.setting), c.root) << c.setting;
    }
}

TEST_F(StateMyHTTPTest, AFormPostWithRandomAndTimeValuesAfterThePath) {
    MyHTTP http(server.host());
    MyHTTPAnswer a =
        ask(http, "ikou_ver2/get_savekey.php?", {{"app_id", "182"}, {"kv_user_id", "a b&c"}});
    EXPECT_EQ(a.as_stat, 1);
    EXPECT_EQ(a.http_stat, "complete");
    EXPECT_TRUE(a.ok());
    EXPECT_EQ(a.get("savekey").size(), 8u);
    auto r = server.requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, FakeServer::GET_SAVEKEY);
    // The space and the ampersand come back whole only if the client encodes them; a raw ampersand
    // would split the field in two.
    EXPECT_EQ(r.get("kv_user_id"), "a b&c");
    // The path's own "?" stays, and the random value follows it.
    EXPECT_EQ(r.target.rfind("/ikou_ver2/get_savekey.php??xram=", 0), 0u) << r.target;
    const int xram = std::stoi(r.get("xram"));
    EXPECT_TRUE(xram >= 1 && xram <= 10000);
    EXPECT_EQ(r.get("xtime"), "1700000000000");

    ask(http, "ikou_ver2/save_get.php", {{"savekey", "X"}});
    EXPECT_EQ(server.requests().at(1).target.rfind("/ikou_ver2/save_get.php?xram=", 0), 0u);
}

TEST_F(StateMyHTTPTest, TheTransportAloneSaysHowARequestEnded) {
    MyHTTP http(server.host());
    // A body cannot pass for the transport's verdict.
    server.setAnswer(FakeServer::SAVE_CAN, "  as_stat=1&http_stat=complete&res_stat=ok\n");
    server.setFault(FakeServer::SAVE_GET, Fault::NO_ANSWER);
    MyHTTPAnswer a = ask(http, "ikou_ver2/save_can.php?");
    EXPECT_TRUE(a.ok());
    EXPECT_EQ(a.as_stat, 1);
    a = ask(http, "ikou_ver2/save_get.php");
    EXPECT_EQ(a.as_stat, 9);
    EXPECT_EQ(a.http_stat, "error");
    EXPECT_FALSE(a.ok());

    // Both faults still bring an answer, so as_stat stays 1. The failure shows in ok() and in the
    // missing values.
    for (Fault f : {Fault::SERVER_ERROR, Fault::MALFORMED}) {
        server.setFault(FakeServer::SAVE_CHECK, f);
        a = ask(http, "ikou_ver2/save_check.php?");
        EXPECT_EQ(a.as_stat, 1);
        EXPECT_FALSE(a.ok());
        EXPECT_TRUE(a.values.empty());
    }
    server.setAnswer(FakeServer::SAVE_COMP, "as_stat=9");
    EXPECT_EQ(ask(http, "ikou_ver2/save_comp.php?").as_stat, 1);
    EXPECT_EQ(MyHTTP("").getRootURL(), "");
    // The temporary client lives until the whole expression ends, so it outlasts the wait inside
    // ask().
    EXPECT_EQ(ask(*std::make_unique<MyHTTP>(""), "ikou_ver2/save_comp.php?").as_stat, 9);
}

TEST_F(StateMyHTTPTest, OneRequestAtATimeEachWithItsOwnFiveSeconds) {
    MyHTTP http(server.host());
    server.setSlowMs(400);
    server.setFault(FakeServer::SAVE_GET, Fault::SLOW);
    std::vector<MyHTTPAnswer> got;
    auto record = [&](const MyHTTPAnswer& a) { got.push_back(a); };
    ASSERT_TRUE(http._request("ikou_ver2/save_get.php", {}, record));
    EXPECT_TRUE(http.is_setuzokuchu());
    // The refused request shares the same callback, so an answer to it would make got longer than
    // the checks below allow.
    EXPECT_FALSE(http._request("ikou_ver2/save_comp.php?", {}, record));
    // The clock moves only once the request has reached the server, so the timeout hits a request
    // that is really under way.
    ASSERT_TRUE(runUntil([&] { return !server.requestsTo(FakeServer::SAVE_GET).empty(); }));
    rt::Runtime::get().advanceTime(MyHTTP::TIMEOUT_MS);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].as_stat, 8);
    EXPECT_EQ(got[0].http_stat, "timeout");
    EXPECT_FALSE(http.is_setuzokuchu());

    // The next one, started later, is not cut short by the first one's clock.
    rt::Runtime::get().advanceTime(2000);
    const double started = rt::Clock::nowMs();
    ASSERT_TRUE(http._request("ikou_ver2/save_get.php", {}, record));
    ASSERT_TRUE(runUntil([&] { return server.requestsTo(FakeServer::SAVE_GET).size() == 2; }));
    // Stops 10 ms before the second request's own limit. Time already spent since its start is
    // taken off: had 30 ms passed, the step would be TIMEOUT_MS - 40.
    rt::Runtime::get().advanceTime(started + MyHTTP::TIMEOUT_MS - 10 - rt::Clock::nowMs());
    EXPECT_EQ(got.size(), 1u);
    rt::Runtime::get().advanceTime(10);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].as_stat, 8);
}

}  // namespace
