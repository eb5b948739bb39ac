#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "services/SystemBaseClass.h"
#include "ui/IFPlatformServices.h"

class ApiHelper;
class PnPushIOS;

namespace rt {
class PushEvent;
}

// Push notifications: asks the player's permission, registers with the platform's push
// service and tells the maker's push server where to reach the device. Off iOS the token goes
// to the token host, again when it changes and when the last answered upload is 7 days old; on
// iOS the device token goes once to the push host through PnPushIOS. Notifications that reach
// the app are only logged.
class MyPushNotifications : public SystemBaseClass, public IFNotificationSettings {
  public:
    static constexpr int TOKEN_RESEND_DAYS = 7;
    static constexpr double TOKEN_RESEND_MS = TOKEN_RESEND_DAYS * 24.0 * 3600 * 1000;
    static constexpr int TOKEN_UPLOAD_ATTEMPTS = 3;
    static inline const std::string TOKEN_PATH = "api/v1/firebase_token";
    static inline const std::string KEY_PUSH_FLG = "System.PnPushFlg";
    // iOS: the push host has answered a registration with 2xx.
    static inline const std::string KEY_REGIST_FLG = "System.PnPushRegistFlg";
    static inline const std::string KEY_TOKEN = "System.FCMToken";
    static inline const std::string KEY_TOKEN_SENT_AT = "System.FCMTokenSentAt";

    explicit MyPushNotifications(bool enableDebugLog = false, IFLogger* logger = nullptr);
    ~MyPushNotifications() override;

    void initialize(bool notificationsWhenActive = false, bool sandboxMode = false);

    bool isSupported() const override;
    std::string authorisationStatus() const;
    bool isAuthorisationRequired();
    bool hasAuthorisation() override;
    std::optional<std::string> fcmToken();

    // Asks the permission while it is open; the callback comes once it is settled (at once
    // when there is nothing to ask).
    void requestAuthorisation(std::function<void()> callback);
    // Registers with the push service; the callback comes when that succeeds or fails, at
    // once while registering or registered.
    void registerDevice(std::function<void()> callback = nullptr);
    // A permission granted meanwhile in the device settings registers now.
    void checkAuthStatusUpdate();
    bool canOpenDeviceSettings() const override;
    void openDeviceSettings() override;
    void dispose() override;

    bool isInitialized() const { return initialized_; }
    bool isRegistering() const { return registering_; }
    bool isRegistered() const { return registered_; }
    const std::string& os() const { return os_; }
    const std::string& env() const { return env_; }

    // The sent-at text of a wall-clock time, and back (none when unreadable).
    static std::string sentAtText(double wallMs);
    static std::optional<double> parseSentAt(const std::string& text);

  private:
    void registerFcm();
    void registerIos();
    void onRegistrationEvent(rt::Event& e);
    void stopRegistrationListening();
    void endRegistration(bool registered);
    void tokenCheck(const std::string& token);
    void uploadToken(const std::string& token, const std::optional<std::string>& oldToken);
    void onUploadAnswer(int status);
    void onUploadFailure(const std::string& reason);
    void logNotification(rt::Event& e);

    std::string tokenHost_;
    std::string os_;
    std::string env_;
    bool isIosRegistrar_ = false;
    bool initialized_ = false;
    bool registering_ = false;
    bool registered_ = false;
    std::function<void()> authorisationCallback_;
    std::function<void()> registerCallback_;
    rt::ListenerId authorisationListener_ = 0;
    std::vector<std::pair<std::string, rt::ListenerId>> registrationListeners_;
    std::vector<std::pair<std::string, rt::ListenerId>> notificationListeners_;
    std::unique_ptr<ApiHelper> api_;
    std::string uploadingToken_;
    int uploadFailures_ = 0;
    std::unique_ptr<PnPushIOS> pnPushIOS_;
    rt::Lifetime life_;
};
