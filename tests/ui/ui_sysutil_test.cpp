/*
 * Boots the app headless with chosen host settings, calls the static functions of SysUtil, MyUtil
 * and Sutility, and checks the traces they leave: addresses recorded by rt::OpenUrl, log lines,
 * entries of the share sheet, the clipboard and saved values. The host settings travel through
 * environment variables, so a test first sets whatever the boot has to see, such as a device
 * profile, then calls bootWithHosts and only then the facade. Variables and recorded links are
 * shared by the whole process, which is why they are cleared around each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "runtime/display/TextField.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/platform/Clipboard.h"
#include "services/MyShare.h"
#include "support/AppFixture.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"
#include "ui/SysUtil.h"

// The facade on the real root: links go through the runtime's opener, which records them in
// headless runs; the services are the ones the lifecycle built.
class UiSysUtilTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        rt::OpenUrl::clearOpened();
    }
    // Without the unsetenv calls, the hosts of one test would still be set when the next one in
    // the same process boots.
    void TearDown() override {
        unsetenv("PELMORA_API_HOST");
        unsetenv("PELMORA_WEB_HOST");
        rt::OpenUrl::clearOpened();
        AppFixture::TearDown();
    }
    // The variables have to be set before boot(). A failed ASSERT in a helper returns from the
    // helper only, so after a boot that never starts the test body still runs on.
    void bootWithHosts(const char* api, const char* web) {
        // The last argument 1 overwrites a value already present in the shell that runs the tests.
        setenv("PELMORA_API_HOST", api, 1);
        setenv("PELMORA_WEB_HOST", web, 1);
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
    }
    const std::vector<std::string>& opened() { return rt::OpenUrl::opened(); }
};

TEST_F(UiSysUtilTest, LinksOpenTheirAddressesOnTheConfiguredHosts) {
    bootWithHosts("api.pelmora.test", "www.pelmora.test");
    SysUtil::openPrivacyPolicy();
    SysUtil::openReview();
    SysUtil::openLineFriend();
    // Comparing the whole list checks order and count too: a link opened twice or a stray extra
    // one fails here.
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            "https://www.pelmora.test/app_p/privacy.html",
                            "https://api.pelmora.test/api_v1/review.php?app_id=182",
                            "https://api.pelmora.test/kv-friend?182-banner",
                        }));
    // These calls return an address and open nothing. The argument replaces the last part of the
    // path: "other" gives /kv-other, and leaving it out gives /kv-pelmora.
    EXPECT_EQ(SysUtil::storeRedirectUrl(), "https://api.pelmora.test/kv-pelmora");
    EXPECT_EQ(SysUtil::storeRedirectUrl("other"), "https://api.pelmora.test/kv-other");
}

// Settings that name their scheme give links with that one scheme, as the share text's.
TEST_F(UiSysUtilTest, LinksOnHostSettingsWithASchemeHaveOneScheme) {
    bootWithHosts("http://127.0.0.1:5000", "https://www.pelmora.test/");
    SysUtil::openPrivacyPolicy();
    SysUtil::openReview();
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            "https://www.pelmora.test/app_p/privacy.html",
                            "http://127.0.0.1:5000/api_v1/review.php?app_id=182",
                        }));
    EXPECT_EQ(SysUtil::storeRedirectUrl(), "http://127.0.0.1:5000/kv-pelmora");
    EXPECT_EQ(SysUtil::appLink(), "http://127.0.0.1:5000/kv-pelmora");
}

TEST_F(UiSysUtilTest, AnUnsetHostOpensNothingAndSaysSo) {
    bootWithHosts("", "");
    SysUtil::openPrivacyPolicy();
    SysUtil::openReview();
    EXPECT_TRUE(opened().empty());
    // The warning carries the name of the refused function, so each call is checked for its own
    // line.
    EXPECT_TRUE(
        logged("[SysUtil] <WARNING> openPrivacyPolicy() @ "
               "ホスト名が設定されていないため開きません。"));
    EXPECT_TRUE(
        logged("[SysUtil] <WARNING> openReview() @ ホスト名が設定されていないため開きません。"));
}

TEST_F(UiSysUtilTest, TheContactFormLogsAnErrorAndTheGameGoesOn) {
    bootWithHosts("api.pelmora.test", "www.pelmora.test");
    SysUtil::openContact();
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(logged("[SysUtil] <ERROR> 問い合わせを使うには ServerAccessManager が必要。"));
    // Takes a few more steps after the error, so that trouble showing up only later is caught as
    // well.
    step(3);
    EXPECT_EQ(root->chudanFlg, 0);
}

// A number of 0 or more is joined to the name with a dash and padded with zeros to at least
// `digit` places: 7 with 3 gives x-007, while 1234 keeps its four digits. With -1 nothing is
// added. Underscores in the name are sent as dashes, so "rank_012" becomes "rank-012".
TEST_F(UiSysUtilTest, EventNamesCarryTheirNumberAndTravelWithDashes) {
    bootWithHosts("", "");
    struct Case {
        std::string name;
        int number;
        unsigned digit;
        bool unique;
        std::string line;
    };
    for (const Case& c : std::vector<Case>{
             {"x", 7, 3, false, "sendEvent() @ Event: x-007"},
             {"x", 1234, 3, false, "sendEvent() @ Event: x-1234"},
             {"x", -1, 3, false, "sendEvent() @ Event: x"},
             {"x", 7, 5, false, "sendEvent() @ Event: x-00007"},
             {"rank_012", -1, 3, true, "sendEventUnique() @ Event: rank-012"},
             {"tenpuraNew_005", -1, 3, true, "sendEventUnique() @ Event: tenpuraNew-005"},
             {"SYS_StartupFromNotification", -1, 3, false,
              "sendEvent() @ Event: SYS-StartupFromNotification"},
         }) {
        // Drops the lines of earlier cases, so a match can only come from this case's call.
        lines.clear();
        if (c.unique)
            SysUtil::sendEventUnique(c.name, c.number, c.digit);
        else
            SysUtil::sendEvent(c.name, c.number, c.digit);
        EXPECT_TRUE(logged("[MyAnalytics] " + c.line)) << c.line;
    }
}

TEST_F(UiSysUtilTest, SharingHandsTheTextAndThePictureWithoutALinkToTheSheet) {
    // The phone profile has a share sheet (its double here); the desktop's case is the share
    // service's own test.
    useProfile(rt::DeviceProfile::ios());
    bootWithHosts("", "");
    rt::ShareSheet& sheet = MainShori::instance()->share->sheet();
    // The test closes the sheet itself with finish() below.
    sheet.autoDismissMs = 0;
    auto shot = std::make_shared<rt::BitmapData>(4, 4);
    SysUtil::openShare("揚げたよ！", shot);
    // An ASSERT, because the next lines index shares[0] and would read past the end of an empty
    // list.
    ASSERT_EQ(sheet.shares.size(), 1u);
    EXPECT_EQ(sheet.shares[0].text, "揚げたよ！");
    // Compares the pointers: the sheet must receive the very bitmap passed in, not an equal copy.
    EXPECT_EQ(sheet.shares[0].picture, shot);
    EXPECT_EQ(sheet.shares[0].link, "");
    sheet.finish(rt::ShareSheetEvent::COMPLETE);
    EXPECT_EQ(root->chudanFlg, 0);
}

// The id is 16 letters long and is stored under "kv_user_id"; the second call must return the same
// id instead of drawing a new one.
TEST_F(UiSysUtilTest, TheUserIdIsMadeOnceAndKept) {
    bootWithHosts("", "");
    std::string id = SysUtil::getUserId();
    ASSERT_EQ(id.size(), 16u);
    // The cast is needed because std::isalpha is undefined for negative char values.
    for (char c : id) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << id;
    EXPECT_EQ(saved("kv_user_id"), id);
    EXPECT_EQ(SysUtil::getUserId(), id);
}

TEST_F(UiSysUtilTest, TheSpareLinksOpenWithTheirTextsEscaped) {
    setenv("PELMORA_OFFICIAL_ACCOUNT_URL", "https://sns.pelmora.test/pelmora", 1);
    bootWithHosts("api.pelmora.test", "www.pelmora.test");
    // TearDown does not know this variable, so it is removed here. The link still opens below,
    // which shows that its value was taken by the end of the boot.
    unsetenv("PELMORA_OFFICIAL_ACCOUNT_URL");
    // The space becomes %20 and @-_.*+/ pass unchanged. "あ" is escaped as its three UTF-8 bytes,
    // and &, = and ? are escaped so that they cannot end or split a query value.
    EXPECT_EQ(SysUtil::escape("a b@-_.*+/あ&=?"), "a%20b@-_.*+/%E3%81%82%26%3D%3F");
    EXPECT_EQ(SysUtil::appLink(), "https://api.pelmora.test/kv-pelmora");
    SysUtil::openOfficialTwitter();
    // _line puts the app's name above the text and the link below it, then escapes the whole; _fb
    // sends only its own text, where "a&b" has to become a%26b to stay one parameter.
    MyUtil::_line("揚げた");
    MyUtil::_fb("a&b");
    MyUtil::_review();
    MyUtil::webOpen("https://example.test/");
    MyUtil::_line_kidou();
    EXPECT_EQ(
        opened(),
        (std::vector<std::string>{
            "https://sns.pelmora.test/pelmora",
            "https://api.pelmora.test/api_v1/line_ver2.php?in_msg=" +
                SysUtil::escape("ぺるもら↑\n揚げた\nアプリ→https://api.pelmora.test/kv-pelmora"),
            "https://api.pelmora.test/api_v1/fb.php?app_id=182&fb_ins=1&in_msg=a%26b",
            "https://api.pelmora.test/api_v1/review.php?app_id=182",
            "https://example.test/",
            "https://line.me/R/",
        }));
    auto field = rt::make<rt::TextField>();
    // The field's version of the share text separates its lines with "\r", where the one sent by
    // _line uses "\n".
    MyUtil::setShare(field.get(), "Lv5！");
    EXPECT_EQ(field->text(), "ぺるもら↑\rLv5！\rアプリ→https://api.pelmora.test/kv-pelmora");
    MyUtil::copyShare(field.get());
    EXPECT_EQ(rt::Clipboard::text(), field->text());
}

TEST_F(UiSysUtilTest, TheServicesItPassesThroughAnswerForThisPlatform) {
    bootWithHosts("", "");
    rt::OpenUrl::clearOpened();
    SysUtil::openOfficialTwitter();  // no link set
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(logged(
        "[SysUtil] <WARNING> openOfficialTwitter() @ リンクが設定されていないため開きません。"));
    // No push and no local notifications on this machine.
    EXPECT_FALSE(SysUtil::isSupportedPushNotification());
    EXPECT_FALSE(SysUtil::hasPushNotificationAuth());
    EXPECT_FALSE(SysUtil::canOpenPushNotificationDeviceSettings());
    // Asking for the settings screen although it cannot be opened must end in a log line only.
    SysUtil::openPushNotificationDeviceSettings();
    EXPECT_TRUE(
        logged("[MyPushNotifications] openDeviceSettings() @ この端末はサポートされていません。"));
    SysUtil::initLocalNotification(true);
    EXPECT_TRUE(logged("[MyNotifications] init() @ この端末はサポートされていません。"));
    EXPECT_FALSE(SysUtil::isSupportedLocalNotification());
    EXPECT_FALSE(SysUtil::hasLocalNotificationAuth());
    EXPECT_FALSE(SysUtil::canOpenLocalNotificationDeviceSettings());
    SysUtil::reserveLocalNotification("ぺるもら↑", "揚がったよ", 60);
    EXPECT_TRUE(
        logged("[MyNotifications] <WARNING> reserveNotification() @ ローカル通知が無効です。"));
    // After the refused reservation above, this call only has to return.
    SysUtil::cancelReservedLocalNotifications();
    // Stage events.
    SysUtil::sendStageStartEvent(7, false);
    // The start with false logs a First and a Total event, the clear with true only the First one.
    // Stage numbers are padded to three digits: 7 gives 007.
    SysUtil::sendStageClearEvent(12, true);
    EXPECT_TRUE(logged("[MyAnalytics] sendStageEvent() @ Event: Stage-First-007-Begin"));
    EXPECT_TRUE(logged("[MyAnalytics] sendStageEvent() @ Event: Stage-Total-007-Begin"));
    EXPECT_TRUE(logged("[MyAnalytics] sendStageEvent() @ Event: Stage-First-012-Clear"));
    EXPECT_FALSE(logged("[MyAnalytics] sendStageEvent() @ Event: Stage-Total-012-Clear"));
    // The view counts and the play data.
    root->so->data["System.ISCount"] = 4;
    // Stored as text on purpose: the getter must still answer the number 2.
    root->so->data["System.RVCount"] = "2";
    root->so->data["System.PlayTimeSec"] = 300;
    EXPECT_EQ(SysUtil::getISViewsCount(), 4);
    EXPECT_EQ(SysUtil::getRVViewsCount(), 2);
    EXPECT_EQ(SysUtil::getPlayTimeSec(), 300);
    SysUtil::resetPlayData();
    EXPECT_EQ(SysUtil::getISViewsCount(), 0);
    EXPECT_EQ(SysUtil::getRVViewsCount(), 0);
    // The reset writes zeros instead of removing the entries, so the saved values read "0".
    EXPECT_EQ(saved("System.PlayTimeSec"), "0");
    EXPECT_EQ(saved("System.ISCount"), "0");
    SysUtil::sendDebugData("Main", "boot", "");
    EXPECT_TRUE(
        logged("[SysUtil] <ERROR> デバッグデータ送信を使うには ServerAccessManager が必要。"));
}

TEST_F(UiSysUtilTest, APhotoGoesToTheShareSheetWithTheAppsNameAndLink) {
    useProfile(rt::DeviceProfile::ios());
    bootWithHosts("api.pelmora.test", "");
    rt::ShareSheet& sheet = MainShori::instance()->share->sheet();
    sheet.autoDismissMs = 0;
    auto art = rt::make<rt::Sprite>();
    // The sprite is empty, so the width of 20 checked below comes from the arguments and not from
    // the art.
    Sutility::tw_photo(art.get(), "揚げたよ", 20, 10);
    ASSERT_EQ(sheet.shares.size(), 1u);
    EXPECT_EQ(sheet.shares[0].text,
              "ぺるもら↑\n揚げたよ \r#ぺるもら↑\nアプリ→https://api.pelmora.test/kv-pelmora");
    // The link already stands in the text, so the sheet's separate link field stays empty.
    EXPECT_EQ(sheet.shares[0].link, "");
    // Stops the test on a null picture before the next line dereferences it.
    ASSERT_TRUE(sheet.shares[0].picture);
    EXPECT_EQ(sheet.shares[0].picture->width(), 20);
    sheet.finish(rt::ShareSheetEvent::COMPLETE);
    EXPECT_EQ(root->chudanFlg, 0);
}
