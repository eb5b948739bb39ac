#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "services/SystemBaseClass.h"
#include "ui/IFPlatformServices.h"

// Local notifications: a title and a text shown after a delay, all cancelled on every resume,
// and a start of the app from one of them reported as a usage event. Off until `initialize`
// switches them on, which this game never does: while off, nothing is scheduled or cancelled.
class MyNotifications : public SystemBaseClass, public IFLocalNotifications {
  public:
    static inline const std::string CHANNEL_ID = "app_channel";
    static inline const std::string CHANNEL_NAME = "アプリからのお知らせ";
    static inline const std::string SMALL_ICON = "ic_stat_kv_default";
    static inline const std::string STARTUP_EVENT = "SYS_StartupFromNotification";

    explicit MyNotifications(bool enableDebugLog = false, IFLogger* logger = nullptr);
    ~MyNotifications() override;

    void initialize(bool notificationsWhenActive = false) override;
    void reserveNotification(const std::string& title, const std::string& message, int delaySec,
                             const std::string& channelId = CHANNEL_ID) override;
    void cancelReservedNotifications() override;
    bool hasAuthorisation() override;
    bool isSupported() const override { return isSupportedPlatform; }
    bool useNotification() const { return useNotification_; }
    bool notificationsWhenActive() const { return notificationsWhenActive_; }
    bool canOpenDeviceSettings() const override;
    void openDeviceSettings() override;
    void dispose() override;

  private:
    void onNotification(rt::Event& e);
    void detach();

    bool useNotification_ = false;
    bool notificationsWhenActive_ = false;
    std::vector<std::pair<std::string, rt::ListenerId>> listeners_;
    rt::Lifetime life_;
};
