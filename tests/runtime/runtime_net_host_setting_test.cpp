#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/net/HostSetting.h"

using rt::HostSetting;

namespace {

TEST(RuntimeHostSettingTest, ReadsAHostOnceAndRefusesWhatIsNotOne) {
    struct Case {
        std::string text;
        std::string origin;   // "" when refused or empty
        std::string problem;  // "" when accepted
    };
    const std::vector<Case> cases = {
        {"", "", ""},
        {"  \n", "", ""},
        {"api.pelmora.test", "https://api.pelmora.test", ""},
        {" API.Pelmora.test\n", "https://api.pelmora.test", ""},
        {"https://api.pelmora.test/", "https://api.pelmora.test", ""},
        {"https://api.pelmora.test:8443/v2/", "https://api.pelmora.test:8443/v2", ""},
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000", ""},
        {"http://localhost:5000/", "http://localhost:5000", ""},
        {"http://[::1]:5000", "http://[::1]:5000", ""},
        {"127.0.0.1:5000", "https://127.0.0.1:5000", ""},
        // Once read, read again to the same.
        {"https://api.pelmora.test:8443/v2", "https://api.pelmora.test:8443/v2", ""},
        // User info: the part before "@" is not the host.
        {"http://127.0.0.1:5000@evil.invalid", "", "it names a user"},
        {"http://evil.invalid@127.0.0.1:5000", "", "it names a user"},
        {"https://user:secret@api.pelmora.test", "", "it names a user"},
        {"https://@api.pelmora.test", "", "it names a user"},
        {"127.0.0.1:5000@evil.invalid", "", "it names a user"},
        // No host: nothing may be taken from the path.
        {"https://", "", "no host name"},
        {"http://", "", "no host name"},
        {"https:///api_v1", "", "no host name"},
        {"https://:443", "", "no host name"},
        {"http:/evil.invalid", "", "not an address the game can read"},
        // Only https, and http to this machine.
        {"http://api.pelmora.test", "", "plain http is for this machine only"},
        {"http://127.0.0.2:5000", "", "plain http is for this machine only"},
        {"ftp://api.pelmora.test", "", "the scheme \"ftp\" is not https"},
        {"javascript://api.pelmora.test", "", "the scheme \"javascript\" is not https"},
        {"https://api.pelmora.test/?x=1", "", "a query or fragment in a host setting"},
        {"https://api.pelmora.test#x", "", "a query or fragment in a host setting"},
        {"https://api pelmora.test", "", "not an address the game can read"},
        {"https://api.pelmora.test:99999", "", "not an address the game can read"},
    };
    for (const Case& c : cases) {
        const HostSetting s = HostSetting::parse(c.text);
        EXPECT_EQ(s.origin, c.origin) << c.text;
        EXPECT_EQ(s.problem, c.problem) << c.text;
        EXPECT_EQ(s.usable(), !c.origin.empty()) << c.text;
        EXPECT_EQ(s.root(), c.origin.empty() ? "" : c.origin + "/") << c.text;
    }
    const HostSetting local = HostSetting::parse("http://127.0.0.1:5000");
    EXPECT_EQ(local.host, "127.0.0.1");
    EXPECT_EQ(local.address("/kv-pelmora"), "http://127.0.0.1:5000/kv-pelmora");
    EXPECT_EQ(local.address("app_p/privacy.html"), "http://127.0.0.1:5000/app_p/privacy.html");
    EXPECT_EQ(HostSetting::parse("https://").address("/x"), "");
}

}  // namespace
