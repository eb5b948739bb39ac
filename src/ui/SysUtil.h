#pragma once

#include <string>

#include "runtime/display/BitmapData.h"

// The app's one way out: the privacy, review, friend and contact links in the system
// browser, the share sheet and the analytics event names. Static; it keeps no state.
class SysUtil {
  public:
    SysUtil() = delete;

    static void openPrivacyPolicy();
    static void openReview();
    static void openLineFriend();
    // The contact form needs a server-access component that this app has not: an error line.
    static void openContact();
    static void openShare(const std::string& message, const rt::BitmapDataPtr& image = nullptr,
                          const std::string& url = "");

    // The name, with "-" and the number zero-padded to eventNumberDigit when eventNumber is
    // not -1, handed to the analytics service.
    static void sendEvent(const std::string& eventName, int eventNumber = -1,
                          unsigned eventNumberDigit = 3);
    static void sendEventUnique(const std::string& eventName, int eventNumber = -1,
                                unsigned eventNumberDigit = 3);
    static void sendStageHintEvent(int stageNo, int hintNo);
    static void sendAfterEvent(int stageNo);

    // Opens the link once in the system browser; a link that cannot be opened is not.
    static void openUrl(const std::string& url);
    // The store redirect on the app API host, for the given app prefix or the app's own.
    static std::string storeRedirectUrl(const std::string& appPrefix = "");

    static int getPlayTimeSec();
    // The saved user id, or a new one of 16 random letters, saved.
    static std::string getUserId();
    static std::string zeroPadding(double number, unsigned digit = 3);

    // The link's address on a host setting (rt::HostSetting, so one scheme whether or not
    // the setting names it), or "" (with a warning line) when the host is not set or usable.
    static std::string httpsUrl(const std::string& caller, const std::string& host,
                                const std::string& pathAndQuery);

    // The maker's account page on a social network: the setting PELMORA_OFFICIAL_ACCOUNT_URL.
    static void openOfficialTwitter();
    // The analytics service's stage events: a start (or clear) event for the stage, with its
    // total event when isCleared is false.
    static void sendStageStartEvent(int stageNo, bool isCleared);
    static void sendStageClearEvent(int stageNo, bool isCleared);
    // Needs a server-access component that this app has not: an error line.
    static void sendDebugData(const std::string& className, const std::string& eventName,
                              const std::string& data);

    // The push and local-notification services, passed through.
    static bool isSupportedPushNotification();
    static bool hasPushNotificationAuth();
    static bool canOpenPushNotificationDeviceSettings();
    static void openPushNotificationDeviceSettings();
    static bool isSupportedLocalNotification();
    static bool hasLocalNotificationAuth();
    static bool canOpenLocalNotificationDeviceSettings();
    static void openLocalNotificationDeviceSettings();
    static void initLocalNotification(bool enableNotificationsWhenActive = false);
    static void reserveLocalNotification(const std::string& title, const std::string& message,
                                         int delaySec,
                                         const std::string& channelId = "app_channel");
    static void cancelReservedLocalNotifications();

    // The ad facade's counts of the videos seen.
    static int getISViewsCount();
    static int getRVViewsCount();
    // Play time and both counts back to 0, flushed.
    static void resetPlayData();

    // The app's own link on the app API host (path "/" and the URL scheme); "" without a host.
    static std::string appLink();
    // A text for a query value: its UTF-8 bytes percent-encoded, except ASCII letters, digits
    // and "@", "-", "_", ".", "*", "+", "/".
    static std::string escape(const std::string& text);
};
