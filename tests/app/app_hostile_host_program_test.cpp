// The real program against a hostile app API host: answers that never end, and host settings
// that are not hosts.
#include <string>
#include <vector>

#include "runtime/platform/WebView.h"
#include "services/ApiHelper.h"
#include "support/ProgramOnHostFixture.h"

namespace {

using Fault = FakeServer::Fault;

class AppHostileHostProgramTest : public ProgramOnHostFixture {};

TEST_F(AppHostileHostProgramTest, EndlessAnswersAreCutAtTheirCapAndMemoryStaysBounded) {
    for (const std::string& path :
         {FakeServer::GET_MAX, FakeServer::TENJIN_STAT, FakeServer::GET_SHINSEI,
          FakeServer::SEND_EVENT, FakeServer::PING, FakeServer::ZENGAMEN_PAGE})
        host.server.setFault(path, Fault::ENDLESS);
    const ProgramRun r = idleOnTitle("endless");
    EXPECT_EQ(r.exitCode, 0);
    // Each endless answer is dropped at its cap and the loader's retry asks again.
    const std::string api = "[HTTP] <WARNING> The answer of " + host.server.host() +
                            FakeServer::GET_MAX + " is larger than its cap of " +
                            std::to_string(ApiHelper::MAX_ANSWER_BYTES) + " bytes; it is dropped.";
    int capped = 0;
    for (const auto& l : r.lines) capped += l == api;
    EXPECT_GE(capped, 2) << "the ids are asked for again after the retry delay";
    const int asked = static_cast<int>(host.server.requestsTo(FakeServer::GET_MAX).size());
    EXPECT_GE(capped, asked - 1) << "each, but one still under way at the end";
    EXPECT_TRUE(r.logged("[HTTP] <WARNING> The answer of " + host.server.host() +
                         FakeServer::ZENGAMEN_PAGE + " is larger than its cap of " +
                         std::to_string(rt::WebView::MAX_PAGE_BYTES) + " bytes; it is dropped."));
    // A sanitizer build holds its shadow memory besides the program's own.
#if defined(__SANITIZE_ADDRESS__)
    const long boundKb = 600 * 1024;
#else
    const long boundKb = 200 * 1024;
#endif
    EXPECT_GT(r.peakMemoryKb, 0);
    EXPECT_LT(r.peakMemoryKb, boundKb) << "peak resident memory in KiB";
}

// A host setting with user info or without a host is refused with one line, and the game
// plays offline: the host hears nothing, even where the setting's user part names it.
TEST_F(AppHostileHostProgramTest, HostSettingsWithAUserOrWithoutAHostAreRefusedAndNothingIsSent) {
    const std::string fake = host.server.host();  // http://127.0.0.1:PORT
    const std::string hostPort = fake.substr(std::string("http://").size());
    struct Case {
        std::string setting, problem;
    };
    const std::vector<Case> cases = {
        {fake + "@evil.invalid", "it names a user"},
        {fake + "@" + hostPort, "it names a user"},
        {"https://user:secret@" + hostPort, "it names a user"},
        {"https://", "no host name"},
        {"http://", "no host name"},
        {"https:///" + hostPort, "no host name"},
    };
    int run = 0;
    for (const Case& c : cases) {
        setenv("PELMORA_API_HOST", c.setting.c_str(), 1);
        setenv("PELMORA_WEB_HOST", c.setting.c_str(), 1);
        host.server.clearRequests();
        const ProgramRun r = play({"300 quit"}, "refused" + std::to_string(++run));
        EXPECT_EQ(r.exitCode, 0) << c.setting;
        for (const std::string name : {"PELMORA_API_HOST", "PELMORA_WEB_HOST"}) {
            const std::string line = "[Main] <WARNING> " + name + " is refused (" + c.problem +
                                     "): the game goes on without that host.";
            EXPECT_EQ(r.linesStartingWith("[Main] <WARNING> " + name),
                      std::vector<std::string>{line})
                << c.setting;
        }
        EXPECT_TRUE(host.server.requests().empty()) << c.setting << ": nothing sent";
        for (const auto& l : r.lines)
            EXPECT_EQ(l.find("secret"), std::string::npos) << "the setting is not echoed: " << l;
    }
    unsetenv("PELMORA_WEB_HOST");
}

}  // namespace
