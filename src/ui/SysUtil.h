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

    // The link's address on a host, or "" (with a warning line) when the host is not set.
    static std::string httpsUrl(const std::string& caller, const std::string& host,
                                const std::string& pathAndQuery);
};
