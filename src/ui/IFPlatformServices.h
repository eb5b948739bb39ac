#pragma once

#include <string>

#include "runtime/display/BitmapData.h"

// The ad facade and the platform services as the parts below them reach them, through the
// app's lifecycle (IFLifecycle): each interface the part of a service that those parts use.

// The usage-event upload (MyAnalytics).
class IFEventUpload {
  public:
    virtual ~IFEventUpload() = default;
    virtual void sendEvent(const std::string& eventName) = 0;
    virtual void sendEventUnique(const std::string& eventName) = 0;
    virtual void sendStageEvent(int stageNo, bool isClear, bool isTotal) = 0;
};

// The system share sheet (MyShare).
class IFShare {
  public:
    virtual ~IFShare() = default;
    virtual void shareStrImage(const std::string& message,
                               const rt::BitmapDataPtr& picture = nullptr,
                               const std::string& link = "") = 0;
    virtual void _send_for_image(const std::string& message,
                                 const rt::BitmapDataPtr& picture = nullptr) = 0;
};

// The permission and the device settings of a notification service (MyPushNotifications,
// MyNotifications).
class IFNotificationSettings {
  public:
    virtual ~IFNotificationSettings() = default;
    virtual bool isSupported() const = 0;
    virtual bool hasAuthorisation() = 0;
    virtual bool canOpenDeviceSettings() const = 0;
    virtual void openDeviceSettings() = 0;
};

// The local notifications (MyNotifications).
class IFLocalNotifications : public IFNotificationSettings {
  public:
    virtual void initialize(bool notificationsWhenActive = false) = 0;
    virtual void reserveNotification(const std::string& title, const std::string& message,
                                     int delaySec, const std::string& channelId) = 0;
    virtual void cancelReservedNotifications() = 0;
};

// The analytics service's paid ad impressions (MyFirebase).
class IFAdImpressions {
  public:
    virtual ~IFAdImpressions() = default;
    virtual void logAdImpression(const std::string& adUnitId, const std::string& adFormat,
                                 const std::string& networkName, double revenue,
                                 const std::string& platform = "AppLovin",
                                 const std::string& currency = "USD") = 0;
};

// The ad facade's counts of the videos seen (AdManager).
class IFAdViewCounts {
  public:
    virtual ~IFAdViewCounts() = default;
    virtual int getInterstitialViewsCount() = 0;
    virtual int getRewardedAdViewsCount() = 0;
    virtual void resetInterstitialViewsCount() = 0;
    virtual void resetRewardedAdViewsCount() = 0;
};
