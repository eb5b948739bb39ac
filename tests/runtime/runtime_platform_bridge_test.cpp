#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/platform/ExtensionContext.h"
#include "runtime/platform/LocationChangeEvent.h"
#include "runtime/platform/WebView.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {
class RuntimePlatformBridgeTest : public RuntimeFixture {
  protected:
    void TearDown() override { ExtensionContext::removeNative("korvell.Max"); }
    void between() { Runtime::get().advanceTime(1); }
};

std::string statusText(Event& e) {
    auto& s = static_cast<StatusEvent&>(e);
    return s.code + "|" + s.level;
}
}  // namespace

TEST_F(RuntimePlatformBridgeTest, TheDesktopHasNoNativeContext) {
    EXPECT_EQ(ExtensionContext::createExtensionContext("korvell.Max"), nullptr);
    EXPECT_EQ(ExtensionContext::createExtensionContext("korvell.UMP", "main"), nullptr);
    EXPECT_EQ(ExtensionContext::getExtensionDirectory("korvell.Tenjin"), "");
}

TEST_F(RuntimePlatformBridgeTest, AnInstalledNativeSideAnswersCallsAndSendsStatusBetweenFrames) {
    std::vector<std::string> seen;
    ExtensionContext::Native native;
    native.directory = "ext/korvell.Max";
    native.call = [&](ExtensionContext& ctx, const std::string& fn,
                      const std::vector<ExtensionValue>& args) -> ExtensionValue {
        seen.push_back(fn + "/" + std::to_string(args.size()));
        if (fn == "korvell.Max.InitializeSdk") {
            ctx.sendStatus("didInitializeSdk", "AdUnitID:null");
            ctx.sendStatus("didLoad", "AdUnitID:u1, Revenue:0.5");
            return {};
        }
        if (fn == "korvell.Max.IsReadyRewardedAd") return true;
        return std::string("text");
    };
    ExtensionContext::installNative("korvell.Max", native);
    EXPECT_EQ(ExtensionContext::getExtensionDirectory("korvell.Max"), "ext/korvell.Max");
    auto ctx = ExtensionContext::createExtensionContext("korvell.Max");
    ASSERT_NE(ctx, nullptr);
    std::vector<std::string> events;
    ctx->addEventListener(StatusEvent::STATUS, [&](Event& e) { events.push_back(statusText(e)); });

    ctx->callWith("korvell.Max.InitializeSdk", false);
    EXPECT_TRUE(events.empty());  // not inside the call
    EXPECT_TRUE(extensionFlag(ctx->call("korvell.Max.IsReadyRewardedAd")));
    EXPECT_FALSE(extensionFlag(ctx->call("korvell.Max.Other")));  // a text is no flag
    ctx->callWith("korvell.Max.UpdateMRecPosition", std::string("u"), 0.75, 320, 560);
    between();
    EXPECT_EQ(events, (std::vector<std::string>{"didInitializeSdk|AdUnitID:null",
                                                "didLoad|AdUnitID:u1, Revenue:0.5"}));
    EXPECT_EQ(seen.back(), "korvell.Max.UpdateMRecPosition/4");

    // After dispose nothing reaches the native side, and pending events are dropped.
    events.clear();
    ctx->call("korvell.Max.InitializeSdk");
    ctx->dispose();
    size_t calls = seen.size();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ctx->call("korvell.Max.IsReadyRewardedAd")));
    between();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(seen.size(), calls);
}

TEST_F(RuntimePlatformBridgeTest, WebViewLoadsAnswerBetweenFramesAndRecordCalls) {
    auto view = WebView::create({-2000, -2000, 600, 500});
    view->pageTitle = "お知らせ";
    std::vector<std::string> events;
    view->addEventListener(Event::COMPLETE,
                           [&](Event&) { events.push_back("complete " + view->title()); });
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGE, [&](Event& e) {
        events.push_back("change " + static_cast<LocationChangeEvent&>(e).location);
    });
    view->addEventListener(ErrorEvent::ERROR, [&](Event&) { events.push_back("error"); });

    EXPECT_TRUE(view->loadURL("https://example.invalid/app_cm/ad.php?xram=1"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view->location(), "https://example.invalid/app_cm/ad.php?xram=1");
    EXPECT_EQ(view->title(), "");
    between();
    EXPECT_EQ(events,
              (std::vector<std::string>{"change https://example.invalid/app_cm/ad.php?xram=1",
                                        "complete お知らせ"}));

    // A load that cannot start answers false and sends nothing.
    events.clear();
    view->failNextLoad = true;
    EXPECT_FALSE(view->loadURL("https://example.invalid/x"));
    EXPECT_FALSE(view->loadURL("file:///etc/passwd"));
    // A stopped load sends nothing; a page that fails sends its error.
    EXPECT_TRUE(view->loadURL("https://example.invalid/y"));
    view->stop();
    between();
    EXPECT_TRUE(events.empty());
    view->loadURL("https://example.invalid/z");
    view->failLoad("net");
    between();
    EXPECT_EQ(events, std::vector<std::string>{"error"});

    view->setViewPort({80, 360, 480, 400});
    view->setVisible(false);
    view->dispose();
    WebView::shutdownService();
    EXPECT_FALSE(view->loadURL("https://example.invalid/"));
    EXPECT_EQ(view->calls, (std::vector<std::string>{
                               "create -2000 -2000 600 500",
                               "loadURL https://example.invalid/app_cm/ad.php?xram=1",
                               "loadURL https://example.invalid/x", "loadURL file:///etc/passwd",
                               "loadURL https://example.invalid/y", "stop",
                               "loadURL https://example.invalid/z", "viewPort 80 360 480 400",
                               "hide", "dispose", "stop", "loadURL https://example.invalid/"}));
    EXPECT_EQ(WebView::serviceCalls().back(), "shutdown");
    EXPECT_EQ(WebView::views().size(), 1u);
}

TEST_F(RuntimePlatformBridgeTest, ACancelledLocationChangeKeepsTheViewOnItsPage) {
    auto view = WebView::create({0, 0, 600, 500});
    view->loadURL("https://example.invalid/ad");
    between();
    std::vector<std::string> targets;
    int completes = 0;
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
        auto& c = static_cast<LocationChangeEvent&>(e);
        targets.push_back(c.location);
        if (c.location.find("store") != std::string::npos) c.preventDefault();
    });
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    view->navigate("https://example.invalid/store/app");
    between();
    EXPECT_EQ(view->location(), "https://example.invalid/ad");
    EXPECT_EQ(completes, 0);
    view->navigate("https://example.invalid/next");
    between();
    EXPECT_EQ(view->location(), "https://example.invalid/next");
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(targets, (std::vector<std::string>{"https://example.invalid/store/app",
                                                 "https://example.invalid/next"}));
}
