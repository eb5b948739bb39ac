// The real program against a hostile app API host: answers that never end.
#include <string>
#include <vector>

#include "app/ApiHelper.h"
#include "runtime/platform/WebView.h"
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

}  // namespace
