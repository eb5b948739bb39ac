#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "services/SystemBaseClass.h"
#include "ui/IFLifecycle.h"

class Main;
class Migration;
class MyOptIn;
class MyIDFA;
class MyUMP;
class MyAnalytics;
class MyFirebase;
class MyShare;
class MyPushNotifications;
class MyNotifications;
class MyTenjin;

// The app's lifecycle: start-up of the stage, the display size, the ad facade and the
// platform services; then suspension and resume (platform ones from the window, system ones
// around full-screen videos and the share sheet), the reboot after a long absence and exit.
// The first one built is the running lifecycle that the parts below the app frame ask.
class MainShori : public SystemBaseClass, public IFLifecycle {
  public:
    MainShori();
    ~MainShori() override;

    // The running lifecycle (IFLifecycle::running()) as the app frame knows it.
    static MainShori* instance();
    static std::string getAppVerFromManifest();

    void init(const std::string& lang = "ja", bool enableDebugLog = false);
    void initAfterOptIn();
    void activate(bool fromSystem = true) override;
    void deactivate(bool fromSystem = true) override;
    void reboot(Main* root);
    void exit() override;

    static void _active(Main* root, int seconds = 900);
    static void _chudan(Main* root, bool playVideo = false);

    static inline bool chudanSystemFlg = false;
    static inline bool kuroobiFlg = false;
    static inline bool USE_FILL_BLACK = false;

    std::unique_ptr<Migration> migration;
    std::unique_ptr<MyOptIn> optIn;
    std::unique_ptr<MyIDFA> idfa;
    std::unique_ptr<MyUMP> ump;
    std::unique_ptr<MyAnalytics> analytics;
    std::unique_ptr<MyFirebase> firebase;
    std::unique_ptr<MyShare> share;
    std::unique_ptr<MyPushNotifications> pushNotification;
    std::unique_ptr<MyNotifications> notification;
    std::unique_ptr<MyTenjin> tenjin;

    IFEventUpload* eventUpload() override;
    IFShare* shareService() override;
    IFNotificationSettings* pushSettings() override;
    IFLocalNotifications* localNotifications() override;
    IFAdImpressions* adImpressions() override;

  private:
    void setupDisplay();
    // On iOS: no automatic screen sleep, and audio mixed with other apps' audio.
    void phoneAwakeAndAmbient();
    // Play time since the activation, the moment of suspension, and a flush.
    void saveClock();
    bool isRebootDue() const;
    void showResumeInterstitial();
    void silenceAllSounds();
    // The root as the app frame knows it: the services link taken in init.
    Main* root() const;

    double activationMs_;
    rt::ListenerId silencing_ = 0;
    rt::Lifetime life_;
};
