/*
 * Carries the app from start-up to exit. init() migrates the save, fixes the display size, builds
 * the ad manager and the services, and then lets stage events drive activate(), deactivate() and
 * exit(). Suspension and resume pair up through the root's chudanFlg, so a repeated notice changes
 * nothing. chudanSystemFlg marks a suspension the app began itself and holds back the platform's
 * resume until the matching system call arrives. Resume is also where a long absence leads to
 * reboot() and where an interstitial may appear.
 */
#include "app/MainShori.h"

#include <cmath>

#include "ads/AdManager.h"
#include "ads/InterAdType.h"
#include "app/Loading.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/AppDescriptor.h"
#include "runtime/platform/Lifecycle.h"
#include "runtime/sound/SoundMixer.h"
#include "services/MyAnalytics.h"
#include "services/MyFirebase.h"
#include "services/MyIDFA.h"
#include "services/MyNotifications.h"
#include "services/MyOptIn.h"
#include "services/MyPushNotifications.h"
#include "services/MyShare.h"
#include "services/MyTenjin.h"
#include "services/MyUMP.h"
#include "state/Migration.h"
#include "state/store/BaseSharedObject.h"
#include "state/store/OneSQL.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/SoundMaster.h"
#include "util/Device.h"

namespace {
rt::Stage& stage() {
    return rt::Runtime::get().stage();
}

long long nowSec() {
    return static_cast<long long>(rt::Clock::wallMs() / 1000);
}
}  // namespace

MainShori::MainShori() : SystemBaseClass("MainShori"), activationMs_(rt::Clock::wallMs()) {
    // The flags are static and belong to the running lifecycle, so an object that fails to claim
    // that role must leave them alone.
    if (claimRunning()) {
        chudanSystemFlg = false;
        kuroobiFlg = false;
    }
}

MainShori::~MainShori() {
    // Its parts go after this body: while they do, no lifecycle runs.
    withdraw();
}

MainShori* MainShori::instance() {
    return dynamic_cast<MainShori*>(IFLifecycle::running());
}

// Null until init() has built the service, and still owned here afterwards; the same holds for the
// four getters below.
IFEventUpload* MainShori::eventUpload() {
    return analytics.get();
}

IFShare* MainShori::shareService() {
    return share.get();
}

IFNotificationSettings* MainShori::pushSettings() {
    return pushNotification.get();
}

IFLocalNotifications* MainShori::localNotifications() {
    return notification.get();
}

IFAdImpressions* MainShori::adImpressions() {
    return firebase.get();
}

std::string MainShori::getAppVerFromManifest() {
    return rt::AppDescriptor::current().versionNumber;
}

// Needs the root to exist already: without one it returns before any service is built, which is
// why later methods test their service pointers.
void MainShori::init(const std::string& lang, bool enableDebugLog) {
    main = Main::getInstance();
    isEnabledDebugLog = enableDebugLog;
    if (!root()) return;
    // Migration comes first so that every read of the save below sees migrated data.
    if (root()->so) {
        migration = std::make_unique<Migration>();
        migration->migrate(root()->so->data);
        root()->so->flush();
    }
    stage().color = 0x000000;
    if (root()->so && root()->so->data.get("install").toInt() == 0) {
        root()->so->data["System.EventUserKubun"] = 1;
        root()->so->flush();
    }
    vNo = getAppVerFromManifest();
    stage().multitouchInputMode = "touchPoint";
    if (Device::isIos()) phoneAwakeAndAmbient();
    setupDisplay();

    root()->setAdManager(std::make_shared<AdManager>(lang));

    share = std::make_unique<MyShare>();
    pushNotification = std::make_unique<MyPushNotifications>();
    pushNotification->initialize();
    notification = std::make_unique<MyNotifications>();
    analytics = std::make_unique<MyAnalytics>();
    firebase = std::make_unique<MyFirebase>();
    tenjin = std::make_unique<MyTenjin>();
    tenjin->updatePostbackConversionValue();
    idfa = std::make_unique<MyIDFA>();
    ump = std::make_unique<MyUMP>();
    // MyOptIn receives raw pointers, so the push, IDFA and UMP services must be built before it.
    // Its callback continues in initAfterOptIn().
    optIn =
        std::make_unique<MyOptIn>(MyOptIn::Services{pushNotification.get(), idfa.get(), ump.get()},
                                  [this] { initAfterOptIn(); });

    // These handlers pass false to mark platform events; calls from the app's own code default to
    // true.
    rt::LifeToken owner = life_.token();
    stage().addEventListener(
        rt::Event::ACTIVATE, [this](rt::Event&) { activate(false); }, false, owner);
    stage().addEventListener(
        rt::Event::DEACTIVATE, [this](rt::Event&) { deactivate(false); }, false, owner);
    stage().addEventListener(
        rt::Event::EXITING, [this](rt::Event&) { exit(); }, false, owner);
}

void MainShori::phoneAwakeAndAmbient() {
    stage().keepAwake = true;
    stage().audioPlaybackMode = "ambient";
}

void MainShori::setupDisplay() {
    rt::Stage& st = stage();
    // Size and frame rate are read while noScale is in force; reading them after the switch to
    // showAll would take them under another mode.
    st.setScaleMode("noScale");
    STAGE_WIDTH = st.stageWidth();
    STAGE_HEIGHT = st.stageHeight();
    root()->fps = st.frameRate();
    st.quality = "low";
    st.setScaleMode("showAll");
    st.align = "";

    screenResolutionX = st.fullScreenWidth;
    screenResolutionY = st.fullScreenHeight;
    // Using the design size makes the two cross products below equal, so the proportional stretch
    // is skipped on Windows and the stage height is used further down instead.
    if (Device::isWindows()) {
        screenResolutionX = GameServices::stageWidth;
        screenResolutionY = GameServices::stageHeight;
    }
    const double sw = screenResolutionX;
    const double sh = screenResolutionY;
    // Compared as cross products, so equal proportions never differ by rounding.
    const double tall = sh * GameServices::stageWidth;
    const double design = sw * GameServices::stageHeight;
    // One side grows and the other keeps its value. With a design of 640 by 960, a 1080 by 1920
    // screen gives tall 1228800 against design 1036800, so the height becomes 1137; a 768 by 1024
    // screen gives 655360 against 737280, so the width becomes 720.
    if (sw > 0 && sh > 0 && tall != design) {
        if (tall < design)
            root()->displayWidth = static_cast<int>(GameServices::stageHeight * (sw / sh));
        else
            root()->displayHeight = static_cast<int>(GameServices::stageWidth * (sh / sw));
    }
    // Kept before the Windows sizes and the height cap below replace the computed ones.
    originalDisplayWidth = root()->displayWidth;
    originalDisplayHeight = root()->displayHeight;
    if (Device::isWindows()) {
        root()->displayHeight = st.stageHeight();
        root()->displayWidth = GameServices::stageWidth;
    }
    if (root()->displayHeight > root()->displayHeightMax) {
        root()->displayHeight = root()->displayHeightMax;
        // The cap applies regardless; the black bars that SceneController draws are switched on
        // just for a design height of 960 or when USE_FILL_BLACK asks for them.
        if (GameServices::stageHeight == 960 || USE_FILL_BLACK) {
            logInfo("init() @ 黒帯を使用します。");
            kuroobiFlg = true;
        }
    }
    // Measured along the shorter side, so for an upright display the height cap above does not
    // affect it: 1080 pixels over a width of 640 give 1.6875.
    screenScale = root()->displayWidth > root()->displayHeight ? sh / root()->displayHeight
                                                               : sw / root()->displayWidth;
}

void MainShori::initAfterOptIn() {
    logInfo("initAfterOptIn() @ オプトイン完了後の初期化処理");
    if (firebase) firebase->initialize();
    if (tenjin && ump) tenjin->setOptInOut(ump->isConsentObtained());
    if (root() && root()->adManager)
        root()->adManager->setup(idfa ? idfa->idfa() : std::nullopt, ump && ump->canRequestAds());
}

// The root and its save must be non-null. activationMs_ is not moved on here, so a second call
// without an activate() between would count the same session twice; the chudanFlg tests in
// deactivate() and exit() prevent that.
void MainShori::saveClock() {
    BaseSharedObject& so = *root()->so;
    double now = rt::Clock::wallMs();
    // If the clock was set back past the activation, the session adds no play time, but the moment
    // of suspension is still recorded.
    if (activationMs_ <= now) {
        double saved = so.data.get("System.PlayTimeSec").toNumber();
        if (!std::isfinite(saved)) saved = 0;  // a corrupt entry starts the count again
        // Fractions of a second are dropped at each save: 100 saved seconds plus a session of 2500
        // ms give 102.
        so.data["System.PlayTimeSec"] =
            static_cast<double>(static_cast<long long>(saved + (now - activationMs_) / 1000));
    }
    so.data["System.LastLaunch"] = nowSec();
    so.flush();
}

void MainShori::deactivate(bool fromSystem) {
    SystemBaseClass::onDeactivate();
    // Set before the check for an existing suspension, so a system suspension that arrives during
    // a platform one still blocks the platform's resume.
    if (fromSystem) chudanSystemFlg = true;
    if (!root() || root()->chudanFlg == 1) return;
    root()->chudanFlg = 1;
    if (Device::isIos()) stage().keepAwake = false;
    if (root()->so) saveClock();
    if (root()->myClickManager) root()->myClickManager->moveTimerStopAll();
    if (root()->controller()) root()->controller()->_chudan();
    // What the scene saved reaches the disk within the suspension: the app may be killed
    // from here on without another word.
    if (root()->so) root()->so->flush();
    if (root()->soundMaster) {
        root()->soundMaster->chudanBGM(true);
        root()->soundMaster->chudanSEAll(true);
    }
    if (root()->adManager) root()->adManager->hideAllAds();
    if (analytics) analytics->onDeactivate();
    if (optIn) optIn->onDeactivate();
    if (tenjin) tenjin->onDeactivate();
    root()->deactivateCallback();
    silenceAllSounds();
    if (!silencing_)
        silencing_ = root()->addEventListener(
            rt::Event::ENTER_FRAME, [this](rt::Event&) { silenceAllSounds(); }, false,
            life_.token());
    // Read before the rate drops to 0, because activate() restores the rate from here.
    root()->fps = stage().frameRate();
    stage().setFrameRate(0);
}

void MainShori::activate(bool fromSystem) {
    SystemBaseClass::onActivate();
    // While a video or share sheet is up, a platform resume must not wake the game underneath it.
    if (chudanSystemFlg && !fromSystem) return;
    if (!root() || root()->chudanFlg == 0) return;
    root()->chudanFlg = 0;
    if (Device::isIos()) phoneAwakeAndAmbient();
    if (silencing_) {
        root()->removeEventListener(rt::Event::ENTER_FRAME, silencing_);
        silencing_ = 0;
    }
    stage().setFrameRate(root()->fps);
    // Starts the next stretch of play time that saveClock() will add.
    activationMs_ = rt::Clock::wallMs();
    root()->activateCallback();
    if (optIn) optIn->onActivate();
    if (analytics) analytics->onActivate();
    if (tenjin) tenjin->onActivate();
    if (pushNotification) pushNotification->checkAuthStatusUpdate();
    if (notification) notification->cancelReservedNotifications();
    if (root()->soundMaster) {
        root()->soundMaster->rePlayBGM(true);
        root()->soundMaster->rePlaySEAll(true);
    }
    if (root()->adManager) {
        root()->adManager->onActivate();
        root()->adManager->unHideAllAds();
    }
    if (root()->controller()) root()->controller()->_active();
    if (isRebootDue()) {
        reboot(root());
        return;
    }
    showResumeInterstitial();
    // Cleared last because isRebootDue() and showResumeInterstitial() both read it: coming back
    // from a system suspension neither reboots nor shows an interstitial.
    if (fromSystem) chudanSystemFlg = false;
}

bool MainShori::isRebootDue() const {
    if (chudanSystemFlg || !root()->so) return false;
    long long last = root()->so->data.get("System.LastLaunch").toInt();
    if (last == 0) return false;
    // With rebootMinutes at 30, an absence of 1800 seconds or more is due. A LastLaunch of 0
    // counts as never recorded.
    return nowSec() - last >= static_cast<long long>(root()->rebootMinutes) * 60;
}

void MainShori::showResumeInterstitial() {
    if (chudanSystemFlg) return;
    if (!optIn || !optIn->optInCompleted()) return;
    AdManager* ad = root()->adManager;
    if (!ad || !ad->getChudanFukkiOn() || !ad->isReadyInterAdRectan()) return;
    if (ad->isShownJishaZengamen()) return;
    SceneController* sc = root()->controller();
    // A curtain on screen means a scene change or an ad is already under way, so no second ad is
    // laid over it.
    if (sc && sc->loading->isShown()) return;
    ad->showInterAdMC(InterAdType::CHUDAN);
    if (sc) sc->blackObiDisplay();
}

// Ads and sounds are stopped before the title is requested, so nothing of the old session carries
// on into it. toScene() also discards held scenes.
void MainShori::reboot(Main* root) {
    if (!root) return;
    root->rebootCallback();
    chudanSystemFlg = false;
    if (root->adManager) {
        root->adManager->closeAllAdsAndJisha();
        root->adManager->reset();
    }
    if (root->soundMaster) {
        root->soundMaster->stopBGM();
        root->soundMaster->stopSEAll();
    }
    if (root->sceneController) root->sceneController->toScene(root->titleSceneClass);
}

void MainShori::exit() {
    // Quitting, or closing the window, need not follow a suspension: save what a suspension
    // saves first, so no progress since the last save is lost.
    if (root() && root()->chudanFlg == 0 && root()->so) {
        saveClock();
        if (root()->controller()) root()->controller()->_chudan();
        root()->so->flush();
    }
    // Events queued since the last suspension wait for the next run.
    if (analytics) analytics->saveWaitingQueue();
    if (notification) notification->dispose();
    if (root()) root()->exitCallback();
    SystemBaseClass::exit();
    // A run whose store was out of use saved nothing: it does not end as a success.
    OneSQL* store = OneSQL::instance();
    rt::Lifecycle::quit(store && store->openErrFlg != OneSQL::OPEN_OK ? 1 : 0);
}

void MainShori::_active(Main* /*root*/, int /*seconds*/) {
    if (MainShori* shori = instance()) shori->activate();
}

void MainShori::_chudan(Main* /*root*/, bool /*playVideo*/) {
    if (MainShori* shori = instance()) shori->deactivate();
}

// The static cast is valid because init() fills the link from Main::getInstance(); before that the
// result is null.
Main* MainShori::root() const {
    return static_cast<Main*>(main);
}

void MainShori::silenceAllSounds() {
    rt::SoundMixer::stopAll();
}
