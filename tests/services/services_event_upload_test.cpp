// The event upload in the real root against the fake app API host: names cleaned or refused,
// the saved forms, one request in flight, failures that hold the queue, the once-per-install
// rule, and a queue that survives a suspension and a run that ends without one.
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/MyAnalytics.h"
#include "state/store/BaseSharedObject.h"
#include "support/AdsAppFixture.h"
#include "support/FakeServerRun.h"

namespace {

// Each test boots the app root, queues events through upload(), and compares three views of the
// result: the requests the fake host recorded, the lists saved under the MyAnalytics keys, and the
// log lines. Tests that expect requests start with bootSending() instead of boot(). The await
// helpers run the app until a count or an empty queue is reached, while tests that expect silence
// settle and step before they check. relaunch(false) starts the next run on the same store and
// relaunch(true) on an empty one, which separates what was saved from what was just in memory.
class ServicesEventUploadTest : public AdsAppFixture {
  protected:
    void TearDown() override {
        // The environment and the static vNo both outlive the fixture, so a value left here would
        // leak into the next test of the same process.
        unsetenv(MyAnalytics::SEND_SETTING.c_str());
        MainShori::vNo = MainShori::getAppVerFromManifest();
        AdsAppFixture::TearDown();
    }
    // Boots with the upload sending to the host, as on a phone.
    void bootSending() {
        // Set before boot() so that the value is in place when the root builds its services; the
        // last argument overwrites a value already in the environment.
        setenv(MyAnalytics::SEND_SETTING.c_str(), "1", 1);
        boot();
    }
    // The pointer belongs to the running root, so it is fetched again on each call and must not be
    // kept across a relaunch().
    MyAnalytics* upload() { return root->mainShori->analytics.get(); }
    std::vector<std::string> received() const { return host.server.eventsReceived(); }
    // Counts every request to the endpoint, failed ones too, whereas received() leaves out the
    // uploads that the host answered with a fault.
    size_t attempts() const { return host.server.requestsTo(FakeServer::SEND_EVENT).size(); }
    // Plays on until the host has got that many events; false after a few real seconds.
    bool awaitReceived(size_t n) {
        // A count past n also ends the wait, so callers compare the exact list afterwards to catch
        // an extra event.
        return runUntil([&] { return received().size() >= n; }, true);
    }
    bool awaitAttempts(size_t n) {
        return runUntil([&] { return attempts() >= n; }, true);
    }
    // Plays on until the upload has nothing waiting and nothing in flight.
    bool awaitDelivered() {
        // An event in flight is reported by its name, apart from the waiting count, so both have
        // to be empty. An upload with nothing queued meets this as well, so events must be queued
        // before the wait.
        return runUntil(
            [&] {
                return upload()->DEBUG_getWaitingQueueCount() == 0 &&
                       upload()->DEBUG_getSendingEventName().empty();
            },
            true);
    }
    // A key that was never written and one that was emptied both read as "".
    std::string savedText(const std::string& key) { return saved(key).value_or(""); }
    // A store that an earlier run left with these values.
    void seedStore(const std::vector<std::pair<std::string, std::string>>& values) {
        // The store is reached through a root, so one is booted just to write into it. flush() has
        // to come before relaunch(false), which ends this run and keeps the store; the caller then
        // boots again to read the values.
        boot();
        for (const auto& [k, v] : values) root->so->data[k] = v;
        root->so->flush();
        relaunch(false);
    }
};

TEST_F(ServicesEventUploadTest, NamesTravelWithDashesAndNamesThatCannotTravelAreRefused) {
    boot();
    struct Case {
        std::string name;
        std::string queued;  // "" when refused
    };
    const std::vector<Case> cases = {
        {"tenpuraNew_012", "tenpuraNew-012"},
        {"IS-gohoubiKakunin", "IS-gohoubiKakunin"},
        {"SYS_StartupFromNotification", "SYS-StartupFromNotification"},
        {"a b", ""},
        {"a&b", ""},
        {"x=1", ""},
        {"", ""},
        {"天ぷら", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        upload()->sendEvent(c.name);
        if (c.queued.empty()) {
            // The warning is expected to show the name with its dashes already in. The refused
            // names in the table have no underscore, so the replacement matters once a case with
            // one is added.
            std::string cleaned = c.name;
            std::replace(cleaned.begin(), cleaned.end(), '_', '-');
            EXPECT_TRUE(
                logged("[MyAnalytics] <WARNING> sendEvent() @ "
                       "使用できない文字が含まれているため送信しません。 Event: " +
                       cleaned));
            EXPECT_EQ(upload()->DEBUG_getWaitingQueueCount(), 0);
        } else {
            // On disk at once, before any frame has run.
            EXPECT_EQ(savedText(MyAnalytics::KEY_WAITING), c.queued);
            // One frame completes the event, as nothing has to travel after a plain boot(). It
            // also empties the queue for the next case; without it the second saved text would be
            // "tenpuraNew-012,IS-gohoubiKakunin".
            step();
            EXPECT_TRUE(logged("[MyAnalytics] sendEventComplete() @ 送信完了 Event: " + c.queued));
        }
    }
}

TEST_F(ServicesEventUploadTest, SavedFormsReadBackAsTheEventsTheyWere) {
    struct Case {
        std::string saved;
        std::string name;
        std::string shortName;
        bool unique;
        bool stage;
        std::string logForm;
    };
    // A leading * marks a unique event and # a stage event in short form. In #F007C the F stands
    // for Stage-First, 007 for the number and C for Clear; T gives Stage-Total and B gives Begin.
    // A first-stage event is not flagged unique, since it has its own sent list.
    const std::vector<Case> cases = {
        {"*tenpuraNew-012", "tenpuraNew-012", "tenpuraNew-012", true, false,
         "tenpuraNew-012(Unique)"},
        {"#F007C", "Stage-First-007-Clear", "F007C", false, true, "Stage-First-007-Clear(Stage)"},
        {"#T012B", "Stage-Total-012-Begin", "T012B", false, true, "Stage-Total-012-Begin(Stage)"},
        {"IS-gohoubiKakunin", "IS-gohoubiKakunin", "IS-gohoubiKakunin", false, false,
         "IS-gohoubiKakunin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        MyAnalyticsEvent e = MyAnalyticsEvent::createFrom(c.saved);
        EXPECT_EQ(e.eventName, c.name);
        EXPECT_EQ(e.shortName, c.shortName);
        EXPECT_EQ(e.isUnique, c.unique);
        EXPECT_EQ(e.isStageEvent, c.stage);
        EXPECT_EQ(e.toLogString(), c.logForm);
        EXPECT_EQ(e.toString(), c.saved) << "the same form is saved again";
        // Built from the full name, the event must shorten itself to the same saved form:
        // Stage-First-007-Clear becomes #F007C.
        EXPECT_EQ(MyAnalyticsEvent(c.name, c.unique, c.stage).toString(), c.saved);
    }

    // A queue an earlier run saved, one damaged entry among it, is uploaded in its order.
    seedStore({{MyAnalytics::KEY_WAITING, "*tenpuraNew-012,#F007C,,bad name,IS-gohoubiKakunin"}});
    // The constructor reads the saved list during this boot. Of its five comma-separated entries
    // the empty one and "bad name", refused for its space, fall out, and the other three go out.
    bootSending();
    EXPECT_TRUE(
        logged("[MyAnalytics] <WARNING> MyAnalytics() @ "
               "保存されていたイベントが読めないため破棄します。 Event: bad name"));
    ASSERT_TRUE(awaitDelivered());
    EXPECT_EQ(received(), (std::vector<std::string>{"tenpuraNew-012", "Stage-First-007-Clear",
                                                    "IS-gohoubiKakunin"}));
    // Delivery files each event by kind: the unique one under its name, the first-stage one under
    // its short form, and the plain one in neither list.
    EXPECT_EQ(savedText(MyAnalytics::KEY_SENT_UNIQUE), "tenpuraNew-012");
    EXPECT_EQ(savedText(MyAnalytics::KEY_SENT_UNIQUE_STAGE), "F007C");
    EXPECT_EQ(savedText(MyAnalytics::KEY_WAITING), "");
}

TEST_F(ServicesEventUploadTest, OnTheDesktopNothingLeavesYetEveryEventCountsAsDelivered) {
    boot();
    // Guards the test itself: with the setting left on, the checks below would be about real
    // requests.
    ASSERT_FALSE(upload()->sends());
    upload()->sendEventUnique("rank_002");
    upload()->sendEventUnique("rank_002");
    upload()->sendEvent("RV-Gacha");
    step(5);
    settle();
    EXPECT_EQ(attempts(), 0u) << "nothing leaves the machine";
    // The second rank_002 is dropped because the first already counts as delivered, so the
    // once-only rule holds here too and is saved.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[MyAnalytics] sendEventComplete() @ 送信完了 Event: rank-002(Unique)"),
              1);
    EXPECT_TRUE(logged("[MyAnalytics] sendEventComplete() @ 送信完了 Event: RV-Gacha"));
    EXPECT_TRUE(logged("[MyAnalytics] sendEventLoop() @ iOS / Android 以外では送信しません。"));
    EXPECT_EQ(savedText(MyAnalytics::KEY_SENT_UNIQUE), "rank-002");
    EXPECT_EQ(savedText(MyAnalytics::KEY_WAITING), "");
}

TEST_F(ServicesEventUploadTest, EachUploadIsOneGetWithItsValuesInOrderAndEncoded) {
    struct Case {
        std::string install;  // "install" in the store
        std::string version;
        std::vector<std::string> keys;
        std::string vNoInTarget;
    };
    // install_date travels when the store has install at "1", and then sits between
    // event_user_kubun and prefix. The second version needs encoding: the space becomes %20, β its
    // two UTF-8 bytes %CE%B2, & becomes %26 and = becomes %3D.
    const std::vector<Case> cases = {
        {"0", "1.0.0", {"app_id", "os", "v_no", "event_user_kubun", "prefix", "rnd"}, "1.0.0"},
        {"1",
         "1.0 β&x=y",
         {"app_id", "os", "v_no", "event_user_kubun", "install_date", "prefix", "rnd"},
         "1.0%20%CE%B2%26x%3Dy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.install);
        // With the first case's store kept, the unique event would count as sent, no request would
        // follow, and at(0) below would throw.
        relaunch(true);
        host.server.clearRequests();
        seedStore({{"install", c.install}, {"install_date_label", "2023-11-14"}});
        bootSending();
        // The request reads the static vNo when it is built, so setting it after the boot but
        // before queuing is early enough.
        MainShori::vNo = c.version;
        upload()->sendEventUnique("tenpuraNew_012");
        ASSERT_TRUE(awaitDelivered());
        const FakeServer::Request r = host.server.requestsTo(FakeServer::SEND_EVENT).at(0);
        EXPECT_EQ(r.method, "GET");
        std::vector<std::string> keys;
        const std::string query = r.target.substr(r.target.find('?') + 1);
        // Splits the raw query, because the order of the keys is under test. For "os=2&rnd=5" the
        // first & is at 4, so the pair is "os=2" and at becomes 5; the next search finds none,
        // min() turns that into the size 10, and at = 11 ends the loop. An & inside a value is
        // already %26 and cannot split a pair.
        for (size_t at = 0; at < query.size();) {
            const size_t amp = std::min(query.find('&', at), query.size());
            const std::string pair = query.substr(at, amp - at);
            keys.push_back(pair.substr(0, pair.find('=')));
            at = amp + 1;
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(r.get("app_id"), "182");
        EXPECT_EQ(r.get("os"), "2");
        EXPECT_EQ(r.get("v_no"), c.version);
        EXPECT_EQ(r.get("event_user_kubun"), "1") << "a fresh install's user group";
        EXPECT_EQ(r.get("install_date"), c.install == "1" ? "2023-11-14" : "");
        // get() returns the decoded value, so the encoding can be seen only in the raw target.
        EXPECT_NE(r.target.find("&v_no=" + c.vNoInTarget + "&"), std::string::npos) << r.target;
        EXPECT_NE(r.target.find("&prefix=tenpuraNew-012&rnd="), std::string::npos)
            << "a valid name passes byte for byte";
        EXPECT_EQ(savedText(MyAnalytics::KEY_SENT_UNIQUE), "tenpuraNew-012");
    }
}

TEST_F(ServicesEventUploadTest, AFailedUploadStaysInFlightAndHoldsEveryLaterEvent) {
    for (const FakeServer::Fault fault :
         {FakeServer::Fault::SERVER_ERROR, FakeServer::Fault::NO_ANSWER}) {
        // Fault is a scoped enum with no stream output, hence the cast.
        SCOPED_TRACE(static_cast<int>(fault));
        relaunch(true);
        host.server.clearRequests();
        host.server.setFault(FakeServer::SEND_EVENT, fault);
        bootSending();
        upload()->sendEventUnique("rank_002");
        upload()->sendEvent("RV-Gacha");
        ASSERT_TRUE(awaitAttempts(1));
        settle();
        // 29 s stays under the 30 s interval; the 1.5 s added below makes 30.5 s and lets the
        // second attempt go.
        advanceClock(29);
        settle();
        EXPECT_EQ(attempts(), 1u) << "sent again only after 30 s";
        advanceClock(1.5);
        ASSERT_TRUE(awaitAttempts(2));
        for (const auto& r : host.server.requestsTo(FakeServer::SEND_EVENT))
            EXPECT_EQ(r.get("prefix"), "rank-002") << "nothing passes the one in flight";
        EXPECT_EQ(upload()->DEBUG_getSendingEventName(), "rank-002");
        EXPECT_EQ(savedText(MyAnalytics::KEY_SENT_UNIQUE), "") << "not delivered";
        // The event in flight stays at the head of the saved list, so a run that ends between
        // attempts loses neither event.
        EXPECT_EQ(savedText(MyAnalytics::KEY_WAITING), "*rank-002,RV-Gacha");

        host.server.clearFaults();
        // Brings the third attempt, which succeeds; RV-Gacha then follows without another jump of
        // the clock.
        advanceClock(30);
        ASSERT_TRUE(awaitDelivered());
        EXPECT_EQ(received(), (std::vector<std::string>{"rank-002", "RV-Gacha"}));
        EXPECT_EQ(savedText(MyAnalytics::KEY_SENT_UNIQUE), "rank-002");
    }
}

TEST_F(ServicesEventUploadTest, UniqueAndFirstStageEventsGoOncePerInstallTotalsEveryTime) {
    bootSending();
    // The calls ask for seven events: rank-003 twice, and a First and a Total from each stage
    // call, plus RV-Gacha. The repeated rank-003 and First are dropped, which leaves five.
    upload()->sendEventUnique("rank_003");
    upload()->sendEventUnique("rank_003");
    upload()->sendStageEvent(7, true, true);
    upload()->sendStageEvent(7, true, true);
    upload()->sendEvent("RV-Gacha");
    ASSERT_TRUE(awaitReceived(5));
    settle();
    step(3);
    EXPECT_EQ(received(), (std::vector<std::string>{"rank-003", "Stage-First-007-Clear",
                                                    "Stage-Total-007-Clear",
                                                    "Stage-Total-007-Clear", "RV-Gacha"}));
    EXPECT_EQ(savedText(MyAnalytics::KEY_SENT_UNIQUE_STAGE), "F007C");

    // The next run remembers what went.
    relaunch(false);
    host.server.clearRequests();
    bootSending();
    upload()->sendEventUnique("rank_003");
    // With false as the last argument no Total event is expected, and the First one went in the
    // previous run, so this call sends nothing.
    upload()->sendStageEvent(7, true, false);
    // Serves as a marker: the queue keeps its order, so once this event has arrived the two before
    // it have already been dealt with.
    upload()->sendEvent("IS-newTenpura");
    ASSERT_TRUE(awaitReceived(1));
    settle();
    step(3);
    EXPECT_EQ(received(), std::vector<std::string>{"IS-newTenpura"});
}

TEST_F(ServicesEventUploadTest, ASuspensionSavesTheEventInFlightFirstAndTheNextRunSendsInOrder) {
    // A one-minute answer keeps a-1 in flight while the suspension comes.
    host.server.setSlowMs(60000);
    host.server.setFault(FakeServer::SEND_EVENT, FakeServer::Fault::SLOW);
    bootSending();
    step(20);
    for (const char* name : {"a-1", "a-2", "a-3", "a-4"}) upload()->sendEvent(name);
    ASSERT_TRUE(awaitAttempts(1));
    ASSERT_EQ(upload()->DEBUG_getSendingEventName(), "a-1");
    // The stopped event must go back in front of the waiting ones; put at the end, it would be
    // saved as a-2,a-3,a-4,a-1 and the next run would send it last.
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(savedText(MyAnalytics::KEY_WAITING), "a-1,a-2,a-3,a-4");
    EXPECT_EQ(upload()->DEBUG_getSendingEventName(), "") << "the request was stopped";

    // Killed while away: the next run sends them all, in that order.
    relaunch(false);
    host.server.clearFaults();
    host.server.clearRequests();
    bootSending();
    ASSERT_TRUE(awaitDelivered());
    EXPECT_EQ(received(), (std::vector<std::string>{"a-1", "a-2", "a-3", "a-4"}));
    EXPECT_EQ(savedText(MyAnalytics::KEY_WAITING), "");
}

TEST_F(ServicesEventUploadTest, WhatWasQueuedSinceTheLastSuspensionSurvivesAKill) {
    host.server.setFault(FakeServer::SEND_EVENT, FakeServer::Fault::SERVER_ERROR);
    bootSending();
    upload()->sendEventUnique("tenpuraNew_002");
    ASSERT_TRUE(awaitAttempts(1));
    // Queued while the first event waits for its retry, so it has never been tried; it survives
    // because queuing writes the list at once.
    upload()->sendEvent("RV-KonaKaifuku");
    // No suspension, no exit: the run just ends.
    relaunch(false);
    host.server.clearFaults();
    host.server.clearRequests();
    bootSending();
    ASSERT_TRUE(awaitReceived(2));
    EXPECT_EQ(received(), (std::vector<std::string>{"tenpuraNew-002", "RV-KonaKaifuku"}));
}

}  // namespace
