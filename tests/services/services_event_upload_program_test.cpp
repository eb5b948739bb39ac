// The event upload through the real `pelmora` against the fake app API host: the first record's
// milestone reaches the host once, also when the game reaches it again after a restart, and an
// event queued before a quit, a suspension or a kill (SIGKILL: nothing of the program runs on)
// reaches it once with the next run.
#include <string>
#include <vector>

#include "support/ProgramOnHostFixture.h"

namespace {

const std::string kQueued = "[MyAnalytics] sendEventUnique() @ Event: tenpuraNew-002";
const std::string kSent =
    "[MyAnalytics] sendEventComplete() @ 送信完了 Event: tenpuraNew-002(Unique)";

class ServicesEventUploadProgramTest : public ProgramOnHostFixture {
  protected:
    // From a new game past the opening: eight pieces fired, two of them merged into the first
    // 2. The run that makes the store asks the host nothing that counts here.
    std::vector<std::string> firstRecord(const std::string& name) {
        pastTutorials(name);
        host.server.clearRequests();
        return withMerge(launches(8), name, 460);
    }
};

TEST_F(ServicesEventUploadProgramTest, AMilestoneReachesTheHostOnceEvenWhenReachedAgain) {
    ProgramRun run = play(concat(firstRecord("u"), {"600 quit"}), "u");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.logged(kQueued));
    ASSERT_EQ(idleOnTitle("u").exitCode, 0);  // whatever was still under way goes now
    EXPECT_EQ(host.server.eventsReceived(), std::vector<std::string>{"tenpuraNew-002"});
    Rows rows = rowsOf(live("u"));
    EXPECT_EQ(rows["System.SentUniqueEvents"], "tenpuraNew-002");
    EXPECT_EQ(rows["System.SendWaitingEvents"], "");
    const auto got = host.server.requestsTo(FakeServer::SEND_EVENT);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].get("app_id"), "182");
    EXPECT_EQ(got[0].get("os"), "2");
    EXPECT_EQ(got[0].get("event_user_kubun"), "1");

    // The record goes back to 1 (a restored save), and the next merge makes 2 again.
    std::string levels;
    for (char c : rows["tenpuraLevels"]) levels += c == '2' ? '1' : c;
    seed(live("u"), "tenpuraLevels", levels);
    seed(live("u"), "tenpuraMaxLevel", "1");
    host.server.clearRequests();
    run =
        play(concat(withMerge({"70 tap 320 820", "72 tap 320 820"}, "u", 200), {"400 quit"}), "u");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.logged(kQueued)) << "queued again";
    EXPECT_FALSE(run.logged(kSent)) << "and dropped at the head of the queue";
    ASSERT_EQ(idleOnTitle("u").exitCode, 0);
    EXPECT_TRUE(host.server.eventsReceived().empty());
    EXPECT_EQ(rowsOf(live("u"))["tenpuraMaxLevel"], "2");
}

TEST_F(ServicesEventUploadProgramTest, AnEventQueuedBeforeAQuitASuspensionOrAKillGoesOnceNextRun) {
    struct Case {
        const char* what;
        std::vector<std::string> after;  // lines after the merge
        std::string killAt;              // the line at which the program is killed
    };
    const std::vector<Case> cases = {
        {"killed as it is queued", {"900 quit"}, kQueued},
        {"quit", {"520 quit"}, ""},
        {"suspended, then killed",
         {"520 deactivate", "900 quit"},
         "[Main] deactivateCallback() @ アプリ中断。"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "k" + std::to_string(++n);
        // The host answers every upload with an error page: nothing is delivered.
        host.server.clearRequests();
        host.server.setFault(FakeServer::SEND_EVENT, FakeServer::Fault::SERVER_ERROR);
        const ProgramRun first = play(concat(firstRecord(name), c.after), name, {}, c.killAt);
        EXPECT_EQ(first.killed, !c.killAt.empty());
        if (c.killAt.empty()) {
            EXPECT_EQ(first.exitCode, 0);
        }
        EXPECT_TRUE(first.logged(kQueued));
        EXPECT_FALSE(first.logged(kSent));
        Rows rows = rowsOf(live(name));
        EXPECT_EQ(rows["System.SendWaitingEvents"], "*tenpuraNew-002") << "saved as queued";
        EXPECT_EQ(rows["System.SentUniqueEvents"], "");
        for (const auto& r : host.server.requestsTo(FakeServer::SEND_EVENT))
            EXPECT_NE(r.status, 200);

        // The next run, on a host that answers: once.
        host.server.clearFaults();
        host.noTitleAd();
        host.server.clearRequests();
        const ProgramRun next = idleOnTitle(name);
        ASSERT_EQ(next.exitCode, 0);
        EXPECT_TRUE(next.logged(kSent));
        EXPECT_EQ(host.server.eventsReceived(), std::vector<std::string>{"tenpuraNew-002"});
        rows = rowsOf(live(name));
        EXPECT_EQ(rows["System.SendWaitingEvents"], "");
        EXPECT_EQ(rows["System.SentUniqueEvents"], "tenpuraNew-002");
    }
}

}  // namespace
