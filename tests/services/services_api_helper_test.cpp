/*
 * Runs one ApiHelper against a fake HTTP host and checks how it sends, times out, retries, aborts
 * and disposes. Timeouts and retry delays follow a virtual clock, while requests and answers need
 * real time and a pumped runtime, so a test usually waits for an event first and moves the clock
 * second. The handlers set in SetUp turn outcomes into short texts in successes and errors, a log
 * tap fills lines, and the host's request list shows what was really sent. The lists grow until a
 * test clears them, so expected sizes are often running totals.
 */
#include "services/ApiHelper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fake_server/FakeServer.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Random.h"
#include "runtime/loop/Runtime.h"
#include "support/FakeServerRun.h"
#include "util/Log.h"

namespace {

using Fault = FakeServer::Fault;

class ServicesApiHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        rt::seedRandom(7);
        Log::setQuiet(true);
        Log::setTap([this](const std::string& line) { lines.push_back(line); });
        api = std::make_unique<ApiHelper>("TestApi");
        api->successHandler = [this](const std::string& data, int status) {
            successes.push_back(std::to_string(status) + " " + data);
        };
        api->errorHandler = [this](const std::string& d, int status, int retry) {
            // Keeps the text up to the first colon, then the status and the retry count. An error
            // starting "IOError:" becomes "IOError -1 0", while a text without a colon, such as
            // "Timeout.", stays whole because find() gives npos and substr() then takes
            // everything.
            errors.push_back(d.substr(0, d.find(':')) + " " + std::to_string(status) + " " +
                             std::to_string(retry));
        };
    }
    // The helper goes first and the runtime then drains what it left behind, while the host and
    // the lists still exist. The tap is removed after that because it writes to this fixture,
    // which is about to be destroyed.
    void TearDown() override {
        api.reset();
        runUntilIdle();
        Log::setTap(nullptr);
        Log::setQuiet(false);
    }
    std::string ping() const { return server.host() + FakeServer::PING; }
    size_t attempts() const { return server.requestsTo(FakeServer::PING).size(); }
    // Virtual time forward with no real wait: what falls due runs, nothing new can arrive yet.
    void advance(double ms) { rt::Runtime::get().advanceTime(ms); }
    // Waits a little real time without moving the clock, to see that nothing is sent.
    void settle() {
        for (int i = 0; i < 40; ++i) {
            rt::Runtime::get().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Pumps without moving the clock until `done` holds; false after a generous real limit.
    template <class F>
    bool settleUntil(F done, int limitMs = 10000) {
        // Taken from the steady clock, since the virtual one stands still here and would never
        // reach the limit.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            settle();
        }
        return true;
    }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FakeServer server;
    std::unique_ptr<ApiHelper> api;
    std::vector<std::string> successes, errors, lines;
};

// Three URL shapes: without a query the number is joined with "?", after an existing query with
// "&", and with the switch off the URL must go out untouched.
TEST_F(ServicesApiHelperTest, EveryAttemptCarriesOneFreshRndUnlessSwitchedOff) {
    struct Case {
        std::string suffix;
        bool addRnd;
        std::string joiner;
    };
    for (const Case& c :
         {Case{"", true, "?rnd="}, Case{"?a=1", true, "&rnd="}, Case{"?a=1", false, ""}}) {
        SCOPED_TRACE(c.suffix + (c.addRnd ? " rnd" : " plain"));
        // With the old requests gone, at(0) below is this case's own request.
        server.clearRequests();
        successes.clear();
        api->setUrl(ping() + c.suffix, true, 10, 10, c.addRnd);
        api->sendRequest();
        ASSERT_TRUE(runUntil([&] { return successes.size() == 1; }));
        EXPECT_EQ(successes[0], "200 ok");
        const std::string sent = api->getLastRequestInfo().url;
        if (!c.addRnd) {
            EXPECT_EQ(sent, ping() + c.suffix);
            EXPECT_EQ(server.requests().at(0).params.count("rnd"), 0u);
            continue;
        }
        ASSERT_EQ(sent.rfind(ping() + c.suffix + c.joiner, 0), 0u) << sent;
        // The number follows the last "=": in "?a=1&rnd=42" that skips the one after "a" and reads
        // 42.
        const int rnd = std::stoi(sent.substr(sent.rfind('=') + 1));
        EXPECT_GE(rnd, 0);
        EXPECT_LE(rnd, 999);
        EXPECT_EQ(server.requests().at(0).params.count("rnd"), 1u);
    }
}

TEST_F(ServicesApiHelperTest, FailuresRetryAtTheDelayWithANewRndUntilOneCompletes) {
    server.setFault(FakeServer::PING, Fault::NO_ANSWER);
    // A 10 s timeout and a 5 s retry delay, both given in seconds.
    api->setUrl(ping(), true, 10, 5);
    api->sendRequest();
    std::vector<std::string> rnds;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(runUntil([&] { return errors.size() == static_cast<size_t>(n); }));
        ASSERT_EQ(attempts(), static_cast<size_t>(n));
        rnds.push_back(server.requests().back().get("rnd"));
        EXPECT_EQ(errors.back().substr(0, 7), "IOError");
        // The handler gets the number of retries made so far, so the nth failure reports n - 1,
        // while the log line of the retry that follows says n. The character arithmetic holds for
        // one digit only: round 3 gives '2'.
        EXPECT_EQ(errors.back().back(), static_cast<char>('0' + n - 1)) << errors.back();
        // Nothing goes out before the whole delay has passed.
        advance(4900);
        settle();
        EXPECT_EQ(attempts(), static_cast<size_t>(n));
        // Cleared before the last 100 ms, so that the attempt they release already meets a working
        // host.
        if (n == 3) server.clearFaults();
        advance(100);
        ASSERT_TRUE(runUntil([&] { return attempts() == static_cast<size_t>(n + 1); }));
        EXPECT_TRUE(logged("[TestApi] retryHandler() @ Retrying... (" + std::to_string(n) + ")"));
    }
    rnds.push_back(server.requests().back().get("rnd"));
    ASSERT_TRUE(runUntil([&] { return successes.size() == 1; }));
    EXPECT_EQ(successes[0], "200 ok");
    EXPECT_EQ(api->retryCount, 0);
    for (auto& r : server.requests()) EXPECT_EQ(r.params.count("rnd"), 1u);
    // Four draws from 0 to 999 may repeat by chance, so only two different values are asked for.
    EXPECT_GT(std::set<std::string>(rnds.begin(), rnds.end()).size(), 1u);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(ServicesApiHelperTest, ATimeoutFailsTheAttemptAndItsLateAnswerIsDropped) {
    server.setSlowMs(300);
    server.setFault(FakeServer::PING, Fault::SLOW);
    api->setUrl(ping(), true, 3, 10);
    api->sendRequest();
    // The clock may move only once the host has the request; otherwise the timeout could strike
    // before anything arrived there, and no late answer would follow.
    ASSERT_TRUE(runUntil([&] { return attempts() == 1; }));
    advance(3000);
    ASSERT_EQ(errors, (std::vector<std::string>{"Timeout. -1 0"}));
    EXPECT_TRUE(logged("[TestApi] <ERROR> error() @ Timeout."));
    // The attempt's transfer is gone, so its late answer has nowhere to arrive. The clock
    // stays still while the host sends it: the retry, 10 s later, must not go out meanwhile.
    EXPECT_EQ(rt::HttpClient::get().activeCount(), 0u);
    // The recorded status reads as false until the host has answered, which makes it the sign to
    // wait for.
    ASSERT_TRUE(settleUntil([&] { return server.requestsTo(FakeServer::PING).at(0).status; }))
        << "the host sent its late answer";
    settle();
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(attempts(), 1u);
    EXPECT_TRUE(api->retryDelayMs() == 10000);
}

TEST_F(ServicesApiHelperTest, AbortStopsTheRetriesFromTheHandlerOrDuringTheWait) {
    server.setFault(FakeServer::PING, Fault::NO_ANSWER);
    for (bool fromHandler : {true, false}) {
        SCOPED_TRACE(fromHandler ? "from the error handler" : "during the wait");
        server.clearRequests();
        errors.clear();
        api->errorHandler = [&](const std::string& d, int, int) {
            errors.push_back(d);
            // This abort comes while the failure is still being reported, the other one below
            // after the handler has returned.
            if (fromHandler) api->abortRequest();
        };
        api->setUrl(ping(), true, 10, 2);
        api->sendRequest();
        ASSERT_TRUE(runUntil([&] { return errors.size() == 1; }));
        if (!fromHandler) api->abortRequest();
        // Fifteen times the 2 s delay, so a surviving retry would show up in the counts below.
        advance(30000);
        settle();
        EXPECT_EQ(attempts(), 1u);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(api->isFinished);
    }
}

// A 500 is a completed exchange for the helper: it reaches the success handler with its status and
// body, and the handler decides what follows. Here the first answer asks for a retry and the
// second disposes the helper from inside its own callback.
TEST_F(ServicesApiHelperTest, TheSuccessHandlerGetsTheStatusAndMayRetryOrDispose) {
    server.setFault(FakeServer::PING, Fault::SERVER_ERROR);
    int calls = 0;
    api->successHandler = [&](const std::string& data, int status) {
        successes.push_back(std::to_string(status) + " " + data);
        if (++calls == 1)
            api->retryRequest();
        else
            api->dispose();
    };
    api->setUrl(ping(), true, 10, 4);
    api->sendRequest();
    ASSERT_TRUE(runUntil([&] { return successes.size() == 1; }));
    EXPECT_EQ(successes[0], "500 res_stat=ok");
    server.clearFaults();
    advance(4000);
    ASSERT_TRUE(runUntil([&] { return successes.size() == 2; }));
    // The count stays 0, since a retry asked for by the success handler does not raise it.
    EXPECT_TRUE(logged("[TestApi] retryHandler() @ Retrying... (0)"));
    EXPECT_EQ(successes[1], "200 ok");
    EXPECT_TRUE(api->disposed());
    EXPECT_EQ(api->getLastRequestInfo().responseCode, -1);
    advance(60000);
    settle();
    EXPECT_EQ(attempts(), 2u);
}

// Two ways of having no host. Sending with no URL set only logs that none was given; a relative
// path fails with an IOError and status -1, and with retries off that one failure finishes the
// helper.
TEST_F(ServicesApiHelperTest, WithoutAUsableHostEveryAttemptFailsAtOnce) {
    api->sendRequest();
    EXPECT_TRUE(logged("[TestApi] <ERROR> sendRequest() @ URL が指定されていません。"));
    api->setUrl("install/pelmora_install.php", false);
    api->sendRequest();
    ASSERT_TRUE(runUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0], "IOError -1 0");
    EXPECT_TRUE(api->isFinished);
    EXPECT_EQ(server.requests().size(), 0u);
}

// Setting a URL does not cancel the pending retry: it goes out after the 3 s delay to the new
// address, without another sendRequest(). The count is reset, so the log says 0 where it would
// otherwise say 1.
TEST_F(ServicesApiHelperTest, ANewUrlDuringTheWaitTakesTheRetryWithItsCountFromZero) {
    server.setFault(FakeServer::PING, Fault::NO_ANSWER);
    api->setUrl(ping(), true, 10, 3);
    api->sendRequest();
    ASSERT_TRUE(runUntil([&] { return errors.size() == 1; }));
    api->setUrl(ping() + "?b=2", true, 10, 3);
    EXPECT_EQ(api->retryCount, 0);
    advance(3000);
    ASSERT_TRUE(runUntil([&] { return attempts() == 2; }));
    EXPECT_EQ(server.requests().back().get("b"), "2");
    EXPECT_TRUE(logged("[TestApi] retryHandler() @ Retrying... (0)"));
}

}  // namespace

TEST_F(ServicesApiHelperTest, AFormPostGoesOutAsSetAndAResetRequestIsAPlainGetAgain) {
    const std::string form = server.host() + FakeServer::GET_SAVEKEY;
    // A path that was never requested gives an empty Request, so the checks fail plainly where
    // back() on an empty list would be undefined.
    auto lastTo = [&](const std::string& path) {
        const auto got = server.requestsTo(path);
        return got.empty() ? FakeServer::Request{} : got.back();
    };
    api->setUrl(form);
    api->setMethod(rt::URLRequestMethod::POST);
    api->setData(rt::URLVariables{{"app_id", "182"}, {"kv_user_id", "天ぷら"}});
    api->sendRequest();
    ASSERT_TRUE(runUntil([&] { return successes.size() == 1; }));
    FakeServer::Request sent = lastTo(FakeServer::GET_SAVEKEY);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.get("app_id"), "182");
    EXPECT_EQ(sent.get("kv_user_id"), "天ぷら");
    EXPECT_EQ(sent.params.count("rnd"), 1u);

    api->resetURLRequest();
    api->setUrl(ping());
    api->sendRequest();
    ASSERT_TRUE(runUntil([&] { return successes.size() == 2; }));
    EXPECT_EQ(successes[1], "200 ok");
    sent = lastTo(FakeServer::PING);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.params.count("app_id"), 0u);

    // A whole request handed in: its own URL, method and values, with the retry settings.
    rt::URLRequest custom(form + "?from=custom");
    custom.method = rt::URLRequestMethod::POST;
    custom.data.set("app_id", "34");
    api->setCustomURLRequest(custom, true, 5, 60);
    EXPECT_EQ(api->url(), custom.url);
    EXPECT_EQ(api->timeoutMs(), 5000);
    EXPECT_EQ(api->retryDelayMs(), 60000);
    api->sendRequest();
    ASSERT_TRUE(runUntil([&] { return successes.size() == 3; }));
    sent = lastTo(FakeServer::GET_SAVEKEY);
    EXPECT_EQ(sent.method, "POST");
    // get() finds query values and form values alike: "from" came in the URL, "app_id" in the
    // request's data.
    EXPECT_EQ(sent.get("from"), "custom");
    EXPECT_EQ(sent.get("app_id"), "34");
}

TEST_F(ServicesApiHelperTest, AForcedRetryGoesAtOnceButOnlyDuringTheWait) {
    server.setFault(FakeServer::PING, Fault::NO_ANSWER);
    api->setUrl(ping(), true, 10, 60);
    api->sendRequest();
    api->forceRetryRequest();  // the first attempt is still under way: nothing more
    ASSERT_TRUE(runUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(attempts(), 1u);
    // In the retry wait: the next attempt goes without waiting out the 60 s.
    api->forceRetryRequest();
    ASSERT_TRUE(runUntil([&] { return attempts() == 2; }));
    ASSERT_TRUE(runUntil([&] { return errors.size() == 2; }));
    // A forced retry counts like a timed one, so two failures leave 2.
    EXPECT_EQ(api->retryCount, 2);

    // Without retries there is no wait to cut short.
    server.clearRequests();
    api->setUrl(ping(), false, 10, 60);
    api->sendRequest();
    ASSERT_TRUE(runUntil([&] { return errors.size() == 3; }));
    api->forceRetryRequest();
    // Passes real time only: a wrongly forced attempt would reach the host during it.
    settle();
    EXPECT_EQ(attempts(), 1u);
}
