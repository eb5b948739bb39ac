/*
 * Exercises platform helpers as they behave on a desktop: Base64 and OpenUrl are strict about
 * their input, phone services report that they are unsupported, and the app descriptor renders its
 * fields as XML. The clipboard and the record of opened links are static state, so their tests
 * clear them before relying on the contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/net/OpenUrl.h"
#include "runtime/platform/AnalyticsService.h"
#include "runtime/platform/AppDescriptor.h"
#include "runtime/platform/Base64.h"
#include "runtime/platform/Clipboard.h"
#include "runtime/platform/LocalNotificationService.h"
#include "runtime/platform/PushService.h"
#include "runtime/platform/RemoteNotifier.h"
#include "runtime/platform/TrackingService.h"

using namespace rt;

TEST(RuntimePlatformBase64Test, EncodesAndDecodesEveryTailLength) {
    struct Case {
        std::string bytes, text;
    };
    // Lengths 0 to 4 cover each remainder modulo 3: one byte left over gives two characters and
    // ==, two give three and =. The last case passes its length explicitly because its leading
    // zero byte would otherwise end the string.
    std::vector<Case> cases = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (auto& c : cases) {
        EXPECT_EQ(Base64::encode(c.bytes), c.text);
        auto back = Base64::decode(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.bytes);
    }
    // Each byte value once; 256 leaves a remainder of 1, so this text is padded as well.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64::decode(Base64::encode(all)), all);
}

TEST(RuntimePlatformBase64Test, RefusesAnythingButCanonicalText) {
    // Zh== has valid characters and padding but is refused for its spare bits: g is 100000 and h
    // is 100001, and one byte uses only the top two of those six. Accepting both would give the
    // same byte two spellings. Zm9= fails likewise, with 9 as 111101 where 8 is 111100.
    for (const char* bad : {"Zg=", "Zg", "Zm9vY", "Zm9v\nYg==", " Zm9v", "Zm9v Yg==", "Zg==Zg==",
                            "Z===", "=Zm8", "Zm=8", "Zh==", "Zm9=", "Zm-_", "Zm9v%A==", "Zm8=="})
        EXPECT_FALSE(Base64::decode(bad)) << bad;
}

TEST(RuntimePlatformClipboardTest, HeadlessClipboardKeepsText) {
    Clipboard::clear();
    EXPECT_FALSE(Clipboard::text());
    Clipboard::setText("AbCd1234");
    EXPECT_EQ(Clipboard::text(), "AbCd1234");
    Clipboard::setText("");
    EXPECT_EQ(Clipboard::text(), "");  // empty text is still text
    Clipboard::clear();
    EXPECT_FALSE(Clipboard::text());
}

TEST(RuntimePlatformOpenUrlTest, RecordsWebLinksAndRefusesEverythingElse) {
    OpenUrl::clearOpened();
    EXPECT_TRUE(OpenUrl::open("https://example.invalid/app_p/privacy.html"));
    // The scheme matches in either case, and the link is recorded exactly as it was given.
    EXPECT_TRUE(OpenUrl::open("HTTP://example.invalid/kv-friend?182-banner"));
    for (const char* bad :
         {"", "file:///etc/passwd", "javascript:alert(1)", "itms-apps://x", "https://", "/x"})
        EXPECT_FALSE(OpenUrl::open(bad)) << bad;
    EXPECT_EQ(OpenUrl::opened(),
              (std::vector<std::string>{"https://example.invalid/app_p/privacy.html",
                                        "HTTP://example.invalid/kv-friend?182-banner"}));
}

// Status queries need no support check first: they answer with UNSUPPORTED, false or an empty
// list.
TEST(RuntimePlatformServicesTest, NoPhoneServiceIsSupported) {
    EXPECT_FALSE(TrackingService::service().isSupported());
    EXPECT_EQ(TrackingService::service().authorisationStatus(), TrackingService::UNSUPPORTED);
    EXPECT_FALSE(PushService::service().isSupported());
    EXPECT_EQ(PushService::service().authorisationStatus(), PushService::UNSUPPORTED);
    EXPECT_FALSE(RemoteNotifier::service().isSupported());
    EXPECT_TRUE(RemoteNotifier::service().supportedNotificationStyles().empty());
    EXPECT_FALSE(LocalNotificationService::service().isSupported());
    EXPECT_FALSE(LocalNotificationService::service().hasAuthorisation());
    EXPECT_FALSE(AnalyticsService::isSupported());
}

TEST(RuntimePlatformAppDescriptorTest, CarriesTheVersionAndTheRuntimeNamespace) {
    const AppDescriptor& d = AppDescriptor::current();
    EXPECT_EQ(d.versionNumber, "1.0.0");
    std::string ns = d.namespaceURI;
    // Compares only what follows the last slash; with no slash, npos + 1 wraps to 0 and the whole
    // text is compared.
    EXPECT_EQ(ns.substr(ns.rfind('/') + 1), "33.1");
    std::string text = d.text();
    EXPECT_NE(text.find("<versionNumber>1.0.0</versionNumber>"), std::string::npos);
    EXPECT_NE(text.find("xmlns=\"" + ns + "\""), std::string::npos);

    AppDescriptor phone = d;
    // The entitlements go into the descriptor as markup; if text() escaped them, the search for
    // the string tags would find nothing.
    phone.entitlements = "<key>aps-environment</key><string>production</string>";
    AppDescriptor::setCurrent(phone);
    EXPECT_NE(AppDescriptor::current().text().find("<string>production</string>"),
              std::string::npos);
    AppDescriptor::setCurrent(d);
}
