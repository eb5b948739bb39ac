// The share text's link through the real program, with a host setting that names its scheme.
#include <string>

#include "support/ProgramOnHostFixture.h"

namespace {

class ScreensShareLinkProgramTest : public ProgramOnHostFixture {};

TEST_F(ScreensShareLinkProgramTest, TheShareTextOfTheTitleLinksWithOneScheme) {
    // The title's share button, found by name once the intro rests, then tapped.
    ProgramRun r = play({dumpAt(120, "title"), "121 quit"}, "share");
    ASSERT_EQ(r.exitCode, 0);
    const nlohmann::json title = at("title");
    const auto* button = object(title, "titleMC/shareButton");
    ASSERT_NE(button, nullptr);
    r = play({tapOn(121, *button), dumpAt(160, "shared"), "161 quit"}, "share");
    ASSERT_EQ(r.exitCode, 0);
    const nlohmann::json shared = at("shared");
    const auto* field = object(shared, "SharePop/mc/shareText");
    ASSERT_NE(field, nullptr) << "the share popup is open";
    const std::string text = (*field)["text"];
    // The setting is "http://127.0.0.1:PORT": the link is on it, with its one scheme.
    EXPECT_NE(text.find(host.server.host() + "/kv-pelmora"), std::string::npos) << text;
    EXPECT_EQ(text.find("://"), text.rfind("://")) << text;
    EXPECT_EQ(text.find("https://http"), std::string::npos) << text;
}

}  // namespace
