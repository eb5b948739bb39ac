// The app's one version through the real `pelmora` on the iOS profile against the fake app API
// host: the setting PELMORA_APP_VERSION is the version the review check compares with the
// host's answer and the version every request to the host carries.
#include <stdlib.h>

#include <string>
#include <vector>

#include "support/ProgramOnHostFixture.h"

namespace {

class AdsReviewModeProgramTest : public ProgramOnHostFixture {
  protected:
    void TearDown() override {
        unsetenv("PELMORA_APP_VERSION");
        ProgramOnHostFixture::TearDown();
    }
};

}  // namespace

TEST_F(AdsReviewModeProgramTest, TheVersionSettingIsWhatTheReviewCheckAndEveryRequestUse) {
    struct Case {
        const char* what;
        std::string setting;  // "" leaves the build's version
        std::string underReview;
        bool review;
    };
    const std::vector<Case> cases = {
        {"the setting under review", "9.9.9", "9.9.9", true},
        {"the build's version under review, another set", "9.9.9", PELMORA_VERSION, false},
        {"the build's version, under review", "", PELMORA_VERSION, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setting.empty())
            unsetenv("PELMORA_APP_VERSION");
        else
            setenv("PELMORA_APP_VERSION", c.setting.c_str(), 1);
        const std::string version = c.setting.empty() ? PELMORA_VERSION : c.setting;
        host.server.clearRequests();
        host.server.setAnswer(FakeServer::GET_SHINSEI, "sinsei_v_no=" + c.underReview);
        const ProgramRun run = play({"3000 quit"}, "v" + std::to_string(++n),
                                    {"--frames", "3000", "--platform", "ios"});
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(host.server.requestsTo(FakeServer::GET_SHINSEI).size(), 1u);
        EXPECT_TRUE(run.logged(std::string("[AdManager] sinsaApiSuccessHandler() @ 審査モードは ") +
                               (c.review ? "ON" : "OFF") + " です。"));
        int carrying = 0;
        for (const auto& r : host.server.requests()) {
            if (!r.params.count("v_no")) continue;
            ++carrying;
            EXPECT_EQ(r.get("v_no"), version) << r.target;
        }
        EXPECT_GT(carrying, 0) << "some request carries the version";
    }
}
