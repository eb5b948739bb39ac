/*
 * Checks how web addresses are parsed, matched against a domain and resolved, how a title and
 * links are read out of HTML, and how a web view loads, reports and displays pages. The view tests
 * move virtual time by hand while a fake host answers in real time, so they wait with runUntil
 * where an answer is due. View events are gathered as strings in one shared list, so a single
 * comparison checks both their content and their order. The panel tests go on to the display list:
 * the text shown, its bounds, taps on links, and when the panel is taken off.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fake_server/FakeServer.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerInput.h"
#include "runtime/net/WebAddress.h"
#include "runtime/platform/LocationChangeEvent.h"
#include "runtime/platform/WebPage.h"
#include "runtime/platform/WebView.h"
#include "runtime/platform/WebViewPanel.h"
#include "support/FakeServerRun.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

TEST(RuntimeWebAddressTest, ReadsSchemeAndHostAsABrowserDoes) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
    };
    // Scheme and host come out in lower case, without user part, port, path or fragment. A
    // backslash ends the host as a slash does, so that row gives evil.example and not the name
    // after the @; without one, the host is what follows the @. %61 decodes to "a" and the
    // trailing dot is dropped, while the invalid escape %zz leaves the host empty and the scheme
    // intact. A leading space or a tab inside the scheme leaves both empty.
    const Case cases[] = {
        {"HTTPS://User:pw@Ads.Example.COM:8080/x?y#z", "https", "ads.example.com"},
        {"http://example.com", "http", "example.com"},
        {"https://evil.example\\@good.example/", "https", "evil.example"},
        {"https://good.example@evil.example/", "https", "evil.example"},
        {"https://ex%61mple.com./p", "https", "example.com"},
        {"https://[::1]:8080/", "https", "::1"},
        {"https://bad%zzhost/", "https", ""},
        {"itms-apps://apps.apple.com/app/id1", "itms-apps", "apps.apple.com"},
        {"market://details?id=a.b", "market", "details"},
        {"javascript:alert(1)", "javascript", ""},
        {"JavaScript:alert(1)", "javascript", ""},
        {" javascript:alert(1)", "", ""},
        {"java\tscript:alert(1)", "", ""},
        {"data:text/html,<b>x</b>", "data", ""},
        {"/relative/path", "", ""},
        {"1http://x", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const WebAddress a = WebAddress::parse(c.url);
        EXPECT_EQ(a.scheme, c.scheme) << c.url;
        EXPECT_EQ(a.host, c.host) << c.url;
    }
}

TEST(RuntimeWebAddressTest, AHostIsUnderADomainOnlyAsItsOwnOrASubdomain) {
    struct Case {
        const char* url;
        const char* domain;
        bool under;
    };
    // The match is on whole labels at the end of the host: x.ADNET.example passes, while
    // badadnet.example ends in the same letters but has no dot before them. Letter case, a
    // trailing dot on the host and dots around the domain make no difference. The domain does not
    // count when it stands in the path, query, fragment or user part, and an empty domain matches
    // no host here.
    const Case cases[] = {
        {"https://adnet.example/click", "adnet.example", true},
        {"https://x.ADNET.example/click", "adnet.example", true},
        {"https://adnet.example./", ".adnet.example.", true},
        {"https://adnet.example.evil.example/", "adnet.example", false},
        {"https://badadnet.example/", "adnet.example", false},
        {"https://adnet.examples/", "adnet.example", false},
        {"https://evil.example/?next=adnet.example", "adnet.example", false},
        {"https://evil.example/adnet.example/x", "adnet.example", false},
        {"https://evil.example#adnet.example", "adnet.example", false},
        {"https://adnet.example@evil.example/", "adnet.example", false},
        {"https://adnet.example/", "", false},
        {"javascript:adnet.example", "adnet.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebAddress::parse(c.url).hostIsUnder(c.domain), c.under)
            << c.url << " / " << c.domain;
}

TEST(RuntimeWebAddressTest, ResolvesALinkAgainstItsPage) {
    // The base has a file name, a query and a fragment so that the rows show what each kind of
    // link keeps: "next.html" replaces everything after /app/, "?b=2" keeps the path, and "#part"
    // keeps path and query and replaces the fragment.
    const std::string base = "https://h.example/app/page.php?a=1&xram=5#top";
    // White space around a link is trimmed and a line break within it is removed, so
    // "java\nscript:" comes out with its scheme readable. WebAddress::parse gives no scheme for a
    // tab in that place, so the two steps are not interchangeable. An empty link stays empty and
    // does not turn into the page's own address.
    const std::pair<const char*, const char*> cases[] = {
        {"https://o.example/x", "https://o.example/x"},
        {"market://details?id=a", "market://details?id=a"},
        {"//cdn.example/y", "https://cdn.example/y"},
        {"/root.html", "https://h.example/root.html"},
        {"next.html", "https://h.example/app/next.html"},
        {"?b=2", "https://h.example/app/page.php?b=2"},
        {"#part", "https://h.example/app/page.php?a=1&xram=5#part"},
        {"  spaced.html \n", "https://h.example/app/spaced.html"},
        {"java\nscript:alert(1)", "javascript:alert(1)"},
        {"", ""},
    };
    for (const auto& [href, want] : cases) EXPECT_EQ(WebAddress::resolve(base, href), want) << href;
    // A base without a path still gets the slash between host and file name.
    EXPECT_EQ(WebAddress::resolve("https://h.example", "a.html"), "https://h.example/a.html");
}

TEST(RuntimeWebPageTest, ReadsTheTitleAndTheLinksAndNothingHidden) {
    // The comment holds a second title and the script string a second link, both of which a plain
    // text search would pick up. Tags come in upper and lower case, and attributes are
    // double-quoted, single-quoted or bare.
    const std::string html =
        "<!DOCTYPE html><HTML><head><!-- <title>old</title> -->\n"
        "<script>var s = '<a href=\"https://script.example\">x</a>';</script>\n"
        "<TITLE lang=ja>\n  お知らせ &amp; 新作&#x3042;&#12354;  </TITLE>"
        "<style>a { color: red }</style></head><body>\n"
        "<a class=x href=\"https://apps.example/one\">one <b>bold</b>\n link</a>\n"
        "<a href='detail.php?id=2&amp;k=3'>two</a>\n"
        "<A HREF=market://details?id=z>store</A>\n"
        "<a name=\"anchor\">no href</a><a href=\"\">empty</a>\n"
        "<a href=\"javascript:alert(1)\">script</a></body></html>";
    const WebPage page = WebPage::read(html, "https://h.example/app/index.php");
    // The title is trimmed and its entities are decoded. Hexadecimal 3042 is 12354 in decimal, so
    // the two numeric entities are the same character and it appears twice.
    EXPECT_EQ(page.title, "お知らせ & 新作ああ");
    std::vector<std::pair<std::string, std::string>> links;
    for (const auto& l : page.links) links.push_back({l.text, l.url});
    // Four of the six anchors remain, as a missing or empty href gives no link. Inner tags are
    // dropped and runs of white space become one space. The javascript link is kept here: reading
    // a page does not judge schemes, the view does that when asked to navigate.
    EXPECT_EQ(links, (std::vector<std::pair<std::string, std::string>>{
                         {"one bold link", "https://apps.example/one"},
                         {"two", "https://h.example/app/detail.php?id=2&k=3"},
                         {"store", "market://details?id=z"},
                         {"script", "javascript:alert(1)"}}));
    EXPECT_EQ(WebPage::read("<html><body>no title</body></html>", "https://h/").title, "");
    // An unclosed title runs to the end of the input. An unknown entity stays as written, and &#0;
    // becomes U+FFFD, the bytes EF BF BD, so no zero byte gets into the text.
    EXPECT_EQ(WebPage::read("<title>unclosed &bogus; &#0;", "https://h/").title,
              "unclosed &bogus; \xEF\xBF\xBD");
}

// A view against the fake host, on virtual time; the host answers in real time.
class RuntimeWebViewTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Stage& st = Runtime::get().stage();
        // On a stage of 640 by 1120, a 480 by 400 rectangle at 80,360 lies wholly inside and one
        // at -2000,-2000 wholly outside; the panel test depends on both.
        st.fullScreenWidth = 640;
        st.fullScreenHeight = 1120;
    }
    std::string page(const std::string& path = FakeServer::ZENGAMEN_PAGE) {
        return server.host() + path + "?app_id=182&xram=7";
    }
    // The listeners hold references to the fixture and the view, so both must outlive the last
    // event. Each string is built as its event arrives, so title() is read at the moment of
    // COMPLETE.
    void record(WebView& view) {
        view.addEventListener(Event::COMPLETE,
                              [&](Event&) { events.push_back("complete " + view.title()); });
        view.addEventListener(LocationChangeEvent::LOCATION_CHANGE, [&](Event& e) {
            events.push_back("change " + static_cast<LocationChangeEvent&>(e).location);
        });
        view.addEventListener(ErrorEvent::ERROR, [&](Event& e) {
            events.push_back("error " + static_cast<ErrorEvent&>(e).text);
        });
    }
    // A load is over once loading() turns false, whether it went well or failed; the recorded
    // events tell which.
    bool arrive(WebView& view) {
        return runUntil([&] { return !view.loading(); });
    }
    // One virtual millisecond is enough to run what waits for the gap between frames, such as
    // asking about a tapped link.
    void between() { Runtime::get().advanceTime(1); }
    // Null when the stage has no such layer, which is how the tests see that a view has left the
    // display list.
    static Sprite* layer() {
        return dynamic_cast<Sprite*>(Runtime::get().stage().getChildByName(WebView::LAYER_NAME));
    }

    FakeServer server;
    std::vector<std::string> events;
};

TEST_F(RuntimeWebViewTest, LoadsThePageThroughHttpAndAnswersBetweenFrames) {
    // The rectangle is off-screen, which shows that a load needs no visible panel.
    auto view = WebView::create({-2000, -2000, 600, 500});
    record(*view);
    ASSERT_TRUE(view->loadURL(page()));
    EXPECT_TRUE(view->loading());
    // The requested address is readable from the call on, ahead of the change event.
    EXPECT_EQ(view->location(), page());
    between();
    EXPECT_TRUE(events.empty()) << "nothing inside the call, nothing before the answer";
    ASSERT_TRUE(arrive(*view));
    EXPECT_EQ(events, (std::vector<std::string>{"change " + page(),
                                                "complete " + FakeServer::ZENGAMEN_TITLE}));
    ASSERT_EQ(view->links().size(), 3u);
    EXPECT_EQ(view->links()[1].url, "market://details?id=com.example.pelmora2");
    auto asked = server.requestsTo(FakeServer::ZENGAMEN_PAGE);
    // One load makes one request, however often time was advanced while waiting.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].target, FakeServer::ZENGAMEN_PAGE + "?app_id=182&xram=7");

    // An error page is a page: its title tells what it is.
    events.clear();
    server.setFault(FakeServer::ZENGAMEN_PAGE, FakeServer::Fault::NOT_FOUND);
    view->loadURL(page());
    ASSERT_TRUE(arrive(*view));
    EXPECT_EQ(events, (std::vector<std::string>{"change " + page(), "complete 404 Not Found"}));
}

TEST_F(RuntimeWebViewTest, LoadsThatCannotStartOrEndBadlyAreReported) {
    auto view = WebView::create({0, 0, 600, 500});
    record(*view);
    // Refused at once, nothing sent.
    view->failNextLoad = true;
    // The flag uses itself up on this call: the loads further down start without it being cleared.
    EXPECT_FALSE(view->loadURL(page()));
    // These are refused for their address alone: three schemes that loadURL does not accept, and
    // an empty string.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", ""})
        EXPECT_FALSE(view->loadURL(bad)) << bad;
    // A stopped load sends nothing.
    EXPECT_TRUE(view->loadURL(page()));
    view->stop();
    // Leaves twenty virtual milliseconds in which an event from the stopped load would show up in
    // the list.
    for (int i = 0; i < 20; ++i) between();
    // A page that fails, a host that drops the connection, one that answers too late.
    view->loadURL(page());
    // Ends the load in hand with a text of the test's choosing, which comes back word for word in
    // the error event.
    view->failLoad("net");
    between();
    server.setFault(FakeServer::ZENGAMEN_PAGE, FakeServer::Fault::NO_ANSWER);
    view->loadURL(page());
    ASSERT_TRUE(arrive(*view));
    // Two errors in all, so neither the refused loads nor the stopped one left an event behind.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "error net");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test
    // that leaves the rest of the message open.
    EXPECT_EQ(events[1].rfind("error ", 0), 0u);
    events.clear();
    server.setFault(FakeServer::ZENGAMEN_PAGE, FakeServer::Fault::SLOW);
    view->loadURL(page());
    // The limit is checked on both sides: nothing is reported one millisecond before it, and the
    // next millisecond ends the load. It runs on virtual time, so the test does not sit through
    // it.
    Runtime::get().advanceTime(WebView::LOAD_TIMEOUT_MS - 1);
    EXPECT_TRUE(events.empty());
    Runtime::get().advanceTime(1);
    EXPECT_EQ(events, std::vector<std::string>{"error The page did not answer in time."});

    view->setViewPort({80, 360, 480, 400});
    view->setVisible(false);
    view->dispose();
    WebView::shutdownService();
    EXPECT_FALSE(view->loadURL(page()));
    // The view logs the calls made on it, and the log must hold at least five entries for this
    // range to be valid. A "stop" follows "dispose" although the test does not ask for it, and the
    // loadURL refused after disposal is logged too.
    const std::vector<std::string> tail(view->calls.end() - 5, view->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"viewPort 80 360 480 400", "hide", "dispose", "stop",
                                              "loadURL " + page()}))
        << "the last calls, in order";
    EXPECT_EQ(view->calls.front(), "create 0 0 600 500");
    EXPECT_EQ(WebView::serviceCalls().back(), "shutdown");
}

TEST_F(RuntimeWebViewTest, ALinkIsAskedForAndOnlyTheWebIsFollowed) {
    auto view = WebView::create({0, 0, 600, 500});
    view->loadURL(page());
    ASSERT_TRUE(arrive(*view));
    std::vector<std::string> targets;
    int completes = 0;
    // The listener hears of an address before it is followed and can hold it back with
    // preventDefault.
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
        auto& c = static_cast<LocationChangeEvent&>(e);
        targets.push_back(c.location);
        if (c.location.find("cancel") != std::string::npos) c.preventDefault();
    });
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    // Three requests that leave the page as it is: the first is held back by the listener, the
    // other two pass the listener and stop at their scheme.
    view->navigate(server.host() + "/prof/index_ver3.php?cancel=1");
    view->navigate("javascript:alert(1)");
    view->navigate("market://details?id=x");
    EXPECT_FALSE(view->loading()) << "cancelled, or a scheme the view does not follow";
    EXPECT_EQ(view->location(), page());
    view->navigate(page(FakeServer::WALL_PAGE));
    ASSERT_TRUE(arrive(*view));
    EXPECT_EQ(view->location(), page(FakeServer::WALL_PAGE));
    EXPECT_EQ(view->title(), FakeServer::WALL_TITLE);
    EXPECT_EQ(completes, 1);
    // All four addresses were put to the listener, including the ones the view does not follow
    // itself.
    EXPECT_EQ(targets, (std::vector<std::string>{server.host() + "/prof/index_ver3.php?cancel=1",
                                                 "javascript:alert(1)", "market://details?id=x",
                                                 page(FakeServer::WALL_PAGE)}));
}

TEST_F(RuntimeWebViewTest, ThePanelStandsWhereTheViewIsOnScreenAboveEverything) {
    Stage& st = Runtime::get().stage();
    auto game = make<Sprite>();
    st.addChild(game);
    auto view = WebView::create({-2000, -2000, 600, 500});
    EXPECT_EQ(view->panel(), nullptr) << "built off-screen";
    EXPECT_EQ(layer(), nullptr);
    view->loadURL(page());
    // Moving the rectangle on to the stage builds the panel while the page is still loading, so
    // its title line shows the LOADING text.
    view->setViewPort({80, 360, 480, 400});
    ASSERT_NE(view->panel(), nullptr);
    EXPECT_EQ(view->panel()->titleLine()->text(), WebViewPanel::LOADING);
    ASSERT_TRUE(arrive(*view));
    // Fetched again after the load, not carried over. The pointer is good only while the view
    // stands on screen, as the checks further down show panel() turning null.
    WebViewPanel* panel = view->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleLine()->text(), FakeServer::ZENGAMEN_TITLE);
    EXPECT_EQ(panel->addressLine()->text(), page());
    ASSERT_EQ(panel->linkLines().size(), 3u);
    // The border lies outside the rectangle: 80 - 1 = 79 and 360 - 1 = 359 for the corner, 480 + 2
    // = 482 and 400 + 2 = 402 for the size.
    const Rect b = panel->getBounds(&st);
    EXPECT_EQ((std::vector<double>{b.x, b.y, b.width, b.height}),
              (std::vector<double>{79, 359, 482, 402}))
        << "the rectangle and its 1-pixel border";
    EXPECT_EQ(st.getChildAt(st.numChildren() - 1), layer()) << "on top of the game";

    // A tap on a link asks to follow it (between frames).
    std::vector<std::string> targets;
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
        targets.push_back(static_cast<LocationChangeEvent&>(e).location);
        e.preventDefault();
    });
    Sprite* second = panel->linkLines()[1];
    // The pointer takes stage coordinates, so a point inside the link line is converted first.
    const Point at = second->localToGlobal({20, 15});
    PointerInput::get().press(at.x, at.y);
    PointerInput::get().release(at.x, at.y);
    EXPECT_TRUE(targets.empty());
    between();
    EXPECT_EQ(targets, std::vector<std::string>{"market://details?id=com.example.pelmora2"});

    // Parked, hidden or gone, it leaves the display list, so no bounds grow by it.
    view->setViewPort({80, -1000, 480, 400});
    EXPECT_EQ(view->panel(), nullptr);
    EXPECT_EQ(layer(), nullptr);
    view->setViewPort({80, 360, 480, 400});
    view->setVisible(false);
    EXPECT_EQ(view->panel(), nullptr);
    view->setVisible(true);
    ASSERT_NE(view->panel(), nullptr);
    // Destroying a view whose panel is showing must take the layer off the stage as well.
    view.reset();
    EXPECT_EQ(layer(), nullptr);
}

// A title or link text of any length up to the page cap is fitted in a few layouts: cut at a
// character with "…" so that it fills its lines, or shown whole when it fits.
TEST(RuntimeWebViewPanelTest, FitsTitlesAndLinksOfAnyLengthQuickly) {
    // There is no fixture here to start from a fresh runtime, so it is reset by hand.
    Runtime::reset();
#if defined(__SANITIZE_ADDRESS__)
    // Address sanitizer slows everything down, so the bound is five times as wide.
    const double boundMs = 1000;
#else
    const double boundMs = 200;
#endif
    auto repeat = [](const std::string& unit, size_t times) {
        std::string s;
        for (size_t i = 0; i < times; ++i) s += unit;
        return s;
    };
    struct Case {
        const char* name;
        std::string title;
        bool cut;
    };
    // The units are repeated whole: 200 times five characters is 1,000, and 150,000 times two is
    // 300,000. The first mixes one-byte and three-byte characters, so a cut by bytes could land
    // inside one.
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"one line", "ぺるもら↑ おすすめアプリ", false},
        {"1,000 characters", repeat("天ぷらa ", 200), true},
        {"300,000 characters", repeat("えび", 150000), true},
    };
    WebViewPanel().show({80, 360, 480, 400}, "", "", {}, false);  // the fonts, loaded once
    for (const Case& c : cases) {
        WebViewPanel panel;
        // The same text is both title and link, so one show() exercises the two-line and the
        // one-line fit.
        const std::vector<WebPage::Link> links = {{c.title, "https://apps.example.com/x"}};
        const auto start = std::chrono::steady_clock::now();
        panel.show({80, 360, 480, 400}, c.title, "https://ads.example/page", links, false);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        EXPECT_LT(ms, boundMs) << c.name;
        const std::string shown = panel.titleLine()->text();
        ASSERT_EQ(panel.linkLines().size(), 1u) << c.name;
        const auto* words = dynamic_cast<TextField*>(panel.linkLines()[0]->getChildAt(0));
        ASSERT_NE(words, nullptr);
        if (c.title.empty()) {
            EXPECT_EQ(shown, WebViewPanel::NO_TITLE);
        } else if (!c.cut) {
            EXPECT_EQ(shown, c.title);
            EXPECT_EQ(words->text(), "▶ " + c.title);
        } else {
            const std::string ellipsis = "…";
            // Checked before the subtraction below, which would wrap around on a text shorter than
            // the ellipsis. Sizes are in bytes, and "…" takes three in UTF-8.
            ASSERT_GT(shown.size(), ellipsis.size()) << c.name;
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            EXPECT_EQ(shown.substr(kept.size()), ellipsis) << c.name;
            EXPECT_EQ(c.title.compare(0, kept.size(), kept), 0) << c.name << ": a prefix";
            EXPECT_EQ(panel.titleLine()->numLines(), 2) << c.name << ": both lines used";
            // Guards against a cut that is valid but far too short. The 20 are bytes, about seven
            // three-byte characters.
            EXPECT_GT(kept.size(), 20u) << c.name;
            EXPECT_EQ(words->numLines(), 1) << c.name;
            EXPECT_EQ(words->text().substr(words->text().size() - ellipsis.size()), ellipsis);
            EXPECT_LE(words->textWidth(), 480 - 24 - 8) << c.name;
        }
    }
}

}  // namespace
