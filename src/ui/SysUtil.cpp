/*
 * Turns static calls into actions on the running app: links built on a configured host and opened
 * in the browser, events named and sent, notification settings read, play counters kept. Nothing
 * is stored here; the helpers at the top look up the wanted service of the running GameServices or
 * IFLifecycle on each call and can give null. Callers therefore test the pointer and fall back to
 * no action, false, 0 or an empty text. Links on a host pass through httpsUrl(), whose empty
 * result openUrl() ignores, so an unusable host ends in a log line and no browser.
 */
#include "ui/SysUtil.h"

#include "runtime/net/HostSetting.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/URLVariables.h"
#include "state/UserId.h"
#include "state/store/BaseSharedObject.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "ui/IFPlatformServices.h"
#include "util/Log.h"
#include "util/Str.h"

namespace {
const std::string kLogName = "SysUtil";

// The number -1 means "no number" and leaves the name alone. Otherwise ("hint", 7, 3) gives
// "hint-007".
std::string eventName(const std::string& name, int number, unsigned digit) {
    if (number == -1) return name;
    return name + "-" + Str::zeroPadding(number, static_cast<int>(digit));
}

IFEventUpload* analytics() {
    return IFLifecycle::partOfRunning(&IFLifecycle::eventUpload);
}

IFNotificationSettings* push() {
    return IFLifecycle::partOfRunning(&IFLifecycle::pushSettings);
}

IFLocalNotifications* notifications() {
    return IFLifecycle::partOfRunning(&IFLifecycle::localNotifications);
}

IFAdViewCounts* ads() {
    GameServices* main = GameServices::running();
    return main ? main->adViewCounts() : nullptr;
}

// The save object is borrowed from the running services, not owned. Null means that no services
// are running or that they hold no save object.
BaseSharedObject* store() {
    GameServices* main = GameServices::running();
    return main ? main->so : nullptr;
}
}  // namespace

std::string SysUtil::httpsUrl(const std::string& caller, const std::string& host,
                              const std::string& pathAndQuery) {
    // The host setting is parsed on each call. An empty address marks a host that cannot be used,
    // and the caller's name goes into the warning to show which link was asked for.
    const std::string url = rt::HostSetting::parse(host).address(pathAndQuery);
    if (url.empty())
        Log::logWarning(kLogName, caller + " @ ホスト名が設定されていないため開きません。");
    return url;
}

void SysUtil::openPrivacyPolicy() {
    GameServices* main = GameServices::running();
    if (!main) return;
    openUrl(httpsUrl("openPrivacyPolicy()", main->webDomain, "/app_p/privacy.html"));
}

// An appID of 42 gives the path "/api_v1/review.php?app_id=42".
void SysUtil::openReview() {
    GameServices* main = GameServices::running();
    if (!main) return;
    openUrl(httpsUrl("openReview()", main->domain,
                     "/api_v1/review.php?app_id=" + std::to_string(main->appID)));
}

// The query has no key: an appID of 42 gives "/kv-friend?42-banner".
void SysUtil::openLineFriend() {
    GameServices* main = GameServices::running();
    if (!main) return;
    openUrl(httpsUrl("openLineFriend()", main->domain,
                     "/kv-friend?" + std::to_string(main->appID) + "-banner"));
}

void SysUtil::openContact() {
    // Called from a touch handler that acts at once: report and carry on.
    Log::logError(kLogName, "問い合わせを使うには ServerAccessManager が必要。");
}

void SysUtil::openShare(const std::string& message, const rt::BitmapDataPtr& image,
                        const std::string& url) {
    // Without a share service the message and picture are dropped silently.
    if (IFShare* share = IFLifecycle::partOfRunning(&IFLifecycle::shareService))
        share->shareStrImage(message, image, url);
}

void SysUtil::sendEvent(const std::string& name, int number, unsigned digit) {
    if (IFEventUpload* a = analytics()) a->sendEvent(eventName(name, number, digit));
}

void SysUtil::sendEventUnique(const std::string& name, int number, unsigned digit) {
    if (IFEventUpload* a = analytics()) a->sendEventUnique(eventName(name, number, digit));
}

// Stage 12 with hint 3 is sent as "hint-012-003". The numbers are already part of the name, so
// sendEventUnique() gets its default of -1 and appends nothing more.
void SysUtil::sendStageHintEvent(int stageNo, int hintNo) {
    sendEventUnique("hint-" + Str::zeroPadding(stageNo, 3) + "-" + Str::zeroPadding(hintNo, 3));
}

void SysUtil::sendAfterEvent(int stageNo) {
    sendEvent("AfterPart-" + Str::zeroPadding(stageNo, 3));
}

void SysUtil::openUrl(const std::string& url) {
    // This check pairs with httpsUrl(), which has already logged why the address is empty.
    if (url.empty()) return;
    rt::OpenUrl::open(url);
}

std::string SysUtil::storeRedirectUrl(const std::string& appPrefix) {
    GameServices* main = GameServices::running();
    if (!main) return "";
    // An empty appPrefix falls back to the running app's own. The prefix "abc" gives "/kv-abc".
    return httpsUrl("storeRedirectUrl()", main->domain,
                    "/kv-" + (appPrefix.empty() ? main->appPrefix : appPrefix));
}

int SysUtil::getPlayTimeSec() {
    BaseSharedObject* so = store();
    // A result of 0 can also mean that there is no save object.
    return so ? so->data.get("System.PlayTimeSec").toInt() : 0;
}

std::string SysUtil::getUserId() {
    return UserId::get(store());
}

std::string SysUtil::zeroPadding(double number, unsigned digit) {
    // The cast cuts the fraction before padding, so 7.9 with three digits becomes "007". The
    // number must fit a long long, as the conversion is undefined outside that range.
    return Str::zeroPadding(static_cast<long long>(number), static_cast<int>(digit));
}

void SysUtil::openOfficialTwitter() {
    GameServices* main = GameServices::running();
    if (!main) return;
    // This setting is a whole address and does not go through httpsUrl(), so the empty case is
    // logged here.
    if (main->officialAccountUrl.empty()) {
        Log::logWarning(kLogName,
                        "openOfficialTwitter() @ リンクが設定されていないため開きません。");
        return;
    }
    openUrl(main->officialAccountUrl);
}

void SysUtil::sendStageStartEvent(int stageNo, bool isCleared) {
    // The second argument tells a start (false) from a clear (true). The third is the inverse of
    // isCleared: a stage not yet cleared also asks for the total event.
    if (IFEventUpload* a = analytics()) a->sendStageEvent(stageNo, false, !isCleared);
}

void SysUtil::sendStageClearEvent(int stageNo, bool isCleared) {
    if (IFEventUpload* a = analytics()) a->sendStageEvent(stageNo, true, !isCleared);
}

void SysUtil::sendDebugData(const std::string& className, const std::string& eventName,
                            const std::string& data) {
    (void)className, (void)eventName, (void)data;
    Log::logError(kLogName, "デバッグデータ送信を使うには ServerAccessManager が必要。");
}

bool SysUtil::isSupportedPushNotification() {
    // A missing service reads as "not supported". The other notification queries below follow the
    // same pattern, and the actions do nothing without their service.
    return push() && push()->isSupported();
}

bool SysUtil::hasPushNotificationAuth() {
    return push() && push()->hasAuthorisation();
}

bool SysUtil::canOpenPushNotificationDeviceSettings() {
    return push() && push()->canOpenDeviceSettings();
}

void SysUtil::openPushNotificationDeviceSettings() {
    if (push()) push()->openDeviceSettings();
}

bool SysUtil::isSupportedLocalNotification() {
    return notifications() && notifications()->isSupported();
}

bool SysUtil::hasLocalNotificationAuth() {
    return notifications() && notifications()->hasAuthorisation();
}

bool SysUtil::canOpenLocalNotificationDeviceSettings() {
    return notifications() && notifications()->canOpenDeviceSettings();
}

void SysUtil::openLocalNotificationDeviceSettings() {
    if (notifications()) notifications()->openDeviceSettings();
}

void SysUtil::initLocalNotification(bool enableNotificationsWhenActive) {
    if (notifications()) notifications()->initialize(enableNotificationsWhenActive);
}

void SysUtil::reserveLocalNotification(const std::string& title, const std::string& message,
                                       int delaySec, const std::string& channelId) {
    if (notifications()) notifications()->reserveNotification(title, message, delaySec, channelId);
}

void SysUtil::cancelReservedLocalNotifications() {
    if (notifications()) notifications()->cancelReservedNotifications();
}

int SysUtil::getISViewsCount() {
    // Without running services or an ad facade the count reads as 0.
    return ads() ? ads()->getInterstitialViewsCount() : 0;
}

int SysUtil::getRVViewsCount() {
    return ads() ? ads()->getRewardedAdViewsCount() : 0;
}

void SysUtil::resetPlayData() {
    BaseSharedObject* so = store();
    // Without a save object nothing is reset, not even the ad counts.
    if (!so) return;
    so->data["System.PlayTimeSec"] = 0;
    // The ad facade is optional: play time is still reset and flushed without it.
    if (IFAdViewCounts* a = ads()) {
        a->resetInterstitialViewsCount();
        a->resetRewardedAdViewsCount();
    }
    // Flushing comes after the changes so that the zeroed play time is part of what is written.
    so->flush();
}

std::string SysUtil::appLink() {
    GameServices* main = GameServices::running();
    if (!main) return "";
    // The scheme stands in the place of the path. Unlike httpsUrl(), an unusable host logs no
    // warning here.
    return rt::HostSetting::parse(main->domain).address(main->scheme);
}

std::string SysUtil::escape(const std::string& text) {
    // The second argument lists the characters left as they are besides letters and digits:
    // "a&b/c" becomes "a%26b/c".
    return rt::percentEncode(text, "@-_.*+/");
}
