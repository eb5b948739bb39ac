// The rule for links on the maker's own ad pages: once a page has passed its test, a link that
// leads away opens outside the game, but only on the allowed schemes; the outside ad network
// stays in the view, known by its host alone; the view itself follows only the web.
#include <stdlib.h>

#include "ads/NativeWebViewPackage.h"
#include "ads/common/AdZengamen.h"
#include "ads/common/OwnAdPage.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/platform/WebView.h"
#include "support/AdsAppFixture.h"

namespace {

using OwnAdPage::LinkWay;

const std::string kAdUrl = "https://api.example/app_cm/300x250_disp_ver2.php?app_id=182";
const std::string kShown = kAdUrl + "&xram=5";

TEST(AdsLinkRuleTest, EachLinkGoesItsWay) {
    OwnAdPage::LinkSettings settings;
    settings.passThroughHost = "adnet.example";
    settings.storeSchemes = {"itms-apps", "market"};
    struct Case {
        const char* target;
        bool loaded;
        std::string location;
        LinkWay way;
    };
    const Case cases[] = {
        // A page that has passed: away from it opens outside, on the allowed schemes only.
        {"https://apps.example/pelmora2", true, kShown, LinkWay::OpenOutside},
        {"http://apps.example/pelmora2", true, kShown, LinkWay::OpenOutside},
        {"market://details?id=a.b", true, kShown, LinkWay::OpenOutside},
        {"ITMS-APPS://apps.apple.com/app/id1", true, kShown, LinkWay::OpenOutside},
        {"file:///etc/passwd", true, kShown, LinkWay::RefuseOutside},
        {"javascript:alert(1)", true, kShown, LinkWay::RefuseOutside},
        {" javascript:alert(1)", true, kShown, LinkWay::RefuseOutside},
        {"data:text/html,<script>x</script>", true, kShown, LinkWay::RefuseOutside},
        {"intent://scan/#Intent;scheme=zxing;end", true, kShown, LinkWay::RefuseOutside},
        {"kv-other://open", true, kShown, LinkWay::RefuseOutside},
        {"https:///nohost", true, kShown, LinkWay::RefuseOutside},
        // The ad network stays in the view, known by the host the link leads to.
        {"https://adnet.example/click?id=1", true, kShown, LinkWay::Navigate},
        {"https://x.adnet.example/click", true, kShown, LinkWay::Navigate},
        {"https://evil.example/?next=adnet.example", true, kShown, LinkWay::OpenOutside},
        {"https://evil.example/adnet.example", true, kShown, LinkWay::OpenOutside},
        {"https://adnet.example.evil.example/", true, kShown, LinkWay::OpenOutside},
        {"https://badadnet.example/", true, kShown, LinkWay::OpenOutside},
        {"javascript://adnet.example/%0Aalert(1)", true, kShown, LinkWay::RefuseOutside},
        {"https://adnet.example@evil.example/", true, kShown, LinkWay::OpenOutside},
        // The page itself, or the view already elsewhere: it stays in the view.
        {kShown.c_str(), true, kShown, LinkWay::Navigate},
        {kAdUrl.c_str(), true, kShown, LinkWay::Navigate},
        {"https://apps.example/x", true, kShown + "&more=1", LinkWay::Navigate},
        {"https://apps.example/x", true, "https://apps.example/landing", LinkWay::Navigate},
        // While loading (no page passed yet) every web navigation stays in the view, and
        // nothing else is followed.
        {"https://apps.example/pelmora2", false, kShown, LinkWay::Navigate},
        {"https://evil.example/?next=adnet.example", false, kShown, LinkWay::Navigate},
        {"market://details?id=a.b", false, kShown, LinkWay::Refuse},
        {"javascript:alert(1)", false, kShown, LinkWay::Refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnAdPage::judge(c.target, c.location, kAdUrl, kShown, c.loaded, settings), c.way)
            << c.target << " from " << c.location << (c.loaded ? " (loaded)" : "");

    // No pass-through host set: nothing passes through.
    OwnAdPage::LinkSettings none;
    EXPECT_EQ(OwnAdPage::judge("https://adnet.example/c", kShown, kAdUrl, kShown, true, none),
              LinkWay::OpenOutside);
    EXPECT_EQ(OwnAdPage::judge("market://details?id=a", kShown, kAdUrl, kShown, true, none),
              LinkWay::RefuseOutside)
        << "no store scheme allowed";
}

// Links followed on the title's shown ad, on the real root: what opens is what the open-URL
// stand-in records.
class AdsLinkRuleOnPageTest : public AdsAppFixture {
  protected:
    void SetUp() override {
        setenv("PELMORA_AD_PASS_HOST", "adnet.example", 1);
        setenv("PELMORA_STORE_SCHEMES", "itms-apps, market,javascript", 1);
        AdsAppFixture::SetUp();
        rt::OpenUrl::clearOpened();
    }
    void TearDown() override {
        AdsAppFixture::TearDown();
        unsetenv("PELMORA_AD_PASS_HOST");
        unsetenv("PELMORA_STORE_SCHEMES");
        rt::OpenUrl::clearOpened();
    }
    rt::WebView* view() { return ad()->jishaZengamen()->adZengamen->webView->webView(); }
};

TEST_F(AdsLinkRuleOnPageTest, AllowedLinksOpenOutsideAndTheRestAreRefusedWithALine) {
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    ASSERT_TRUE(runUntil([&] { return ad()->jishaZengamen()->stat == Zengamen::STAT_SHOWN; }));
    const std::string page = view()->location();
    struct Case {
        std::string target;
        bool opens;
        std::string line;  // the log line's start; "" for none
    };
    const std::string refused = "[AdZengamen] <WARNING> locationChangingHandler() @ ";
    const Case cases[] = {
        {"https://apps.example.com/pelmora2", true, "[AdZengamen] locationChangingHandler() @ "},
        {"market://details?id=com.example.pelmora2", true, "[AdZengamen] locationChangingHandler"},
        {"itms-apps://apps.apple.com/app/id1000000002", true, "[AdZengamen] locationChanging"},
        {"file:///etc/passwd", false, refused},
        {"javascript:alert(document.cookie)", false, refused},
        {"data:text/html;base64,PHNjcmlwdD4=", false, refused},
        {"intent://x#Intent;end", false, refused},
        {"kv-pelmora://reward", false, refused},
        {"https://evil.example/?r=adnet.example", true, "[AdZengamen] locationChangingHandler"},
    };
    OwnAdPage::linkSettings();
    EXPECT_TRUE(
        logged("[OwnAdPage] <WARNING> linkSettings() @ ストアのスキームとして使えません: "
               "javascript"))
        << "a dangerous scheme in the setting is not taken";
    std::vector<std::string> wantOpened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        lines.clear();
        view()->navigate(c.target);
        EXPECT_EQ(view()->location(), page) << "the ad stays on its page";
        EXPECT_FALSE(view()->loading());
        EXPECT_TRUE(ad()->isShownJishaZengamen());
        if (c.opens) wantOpened.push_back(c.target);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
    }
    EXPECT_EQ(rt::OpenUrl::opened(), wantOpened);

    // The ad network's page stays in the view: it loads there.
    lines.clear();
    view()->navigate("https://x.adnet.example/click?id=1");
    EXPECT_EQ(view()->location(), "https://x.adnet.example/click?id=1");
    EXPECT_EQ(rt::OpenUrl::opened(), wantOpened);
}

}  // namespace
