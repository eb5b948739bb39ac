/*
 * Drives ExtensionContext with and without a native side: with none installed creation gives null,
 * and with one installed a lambda answers the calls. Status events travel apart from return
 * values: the lambda queues them with sendStatus during a call, and listeners get them once the
 * runtime's time advances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/platform/ExtensionContext.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {
class RuntimePlatformBridgeTest : public RuntimeFixture {
  protected:
    // Native sides are installed through a static call and keyed by name, so one left behind could
    // give a context to the test that expects null for the same name.
    void TearDown() override { ExtensionContext::removeNative("korvell.Max"); }
    // Advancing the runtime's time delivers queued status events, so this has to run before a test
    // looks at what its listener received.
    void between() { Runtime::get().advanceTime(1); }
};

std::string statusText(Event& e) {
    // The cast is unchecked: pass only events that arrive through a StatusEvent::STATUS listener.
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
        // Logs the name and the argument count, so a call with a text and three numbers ends in
        // /4.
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
    // Taken after the InitializeSdk call, which the lambda has already logged, so only a call that
    // gets past dispose could raise the count.
    size_t calls = seen.size();
    // A disposed context answers with the empty alternative, where the lambda would have returned
    // true.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ctx->call("korvell.Max.IsReadyRewardedAd")));
    between();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(seen.size(), calls);
}
