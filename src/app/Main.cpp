/*
 * Sets up the running game and owns its managers. The constructor reads the settings and registers
 * the object as the running services; startUp, in the first frame, then connects the store, ads,
 * scenes and sound, and last opens the title scene. Other code reaches the managers through plain
 * pointers, which are backed by owning members here. The remaining methods answer callbacks from
 * the ad and scene code or hand out narrow interfaces to the managers.
 */
#include "app/Main.h"

#include <cstdlib>

#include "ads/AdManager.h"
#include "app/MainShori.h"
#include "app/SceneController.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Runtime.h"
#include "runtime/net/HostSetting.h"
#include "scene/LogScene.h"
#include "scene/MainScene.h"
#include "scene/TenpuraPieces.h"
#include "scene/TitleScene.h"
#include "state/BitmapDataMaster.h"
#include "state/IFJissekiNotice.h"
#include "state/MyDB.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/store/MySqlLite.h"
#include "state/store/OneSQL.h"
#include "state/store/SqlErrorOverlayClip.h"
#include "ui/MyClickManager.h"
#include "ui/SoundDG.h"
#include "ui/SoundMaster.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "Main";

// The default applies only to a variable that is not set. One set to an empty string stays empty,
// so an empty PELMORA_STORE_SCHEMES gives no schemes instead of itms-apps and market.
std::string setting(const char* name, const char* byDefault = "") {
    const char* v = std::getenv(name);
    return v ? v : byDefault;
}

// A server setting, read once: its normal form ("https://host[:port][/path]"), or "" with one
// warning when it is refused, and the game then goes on without that host. The value is not
// echoed: it may hold a password.
rt::HostSetting hostSetting(const char* name) {
    rt::HostSetting s = rt::HostSetting::parse(setting(name));
    if (!s.problem.empty())
        Log::logWarning(kLogName, std::string(name) + " is refused (" + s.problem +
                                      "): the game goes on without that host.");
    return s;
}

std::string sceneName(const SceneClass* c) {
    return c ? c->name : "null";
}
}  // namespace

Main::Main()
    : titleSceneClass(sceneClass<TitleScene>()),
      mainShori(std::make_unique<MainShori>()),
      myDB(std::make_unique<MyDB>(this)) {
    topLayer = this;
    domain = hostSetting("PELMORA_API_HOST").origin;
    webDomain = hostSetting("PELMORA_WEB_HOST").origin;
    push_domain = hostSetting("PELMORA_PUSH_HOST").origin;
    // Falls back to the push host only when the setting is missing or empty. A value that is given
    // but refused leaves the token host empty.
    push_token_domain = setting("PELMORA_PUSH_TOKEN_HOST").empty()
                            ? push_domain
                            : hostSetting("PELMORA_PUSH_TOKEN_HOST").origin;
    officialAccountUrl = setting("PELMORA_OFFICIAL_ACCOUNT_URL");
    storeSchemes = setting("PELMORA_STORE_SCHEMES", "itms-apps,market");
    adPassThroughHost = hostSetting("PELMORA_AD_PASS_HOST").host;
    scheme = "kv-" + appPrefix;
    push_app_id = scheme;
    // A Main made while another is registered stops here: it has its settings, but it never
    // becomes the root, gets no start-up script and leaves the running game in place.
    if (running()) return;
    setRunning(this);
    // Exactly "1" switches it on; other values such as "true" leave it off.
    StatusManager::TEST_FLG = setting("PELMORA_TEST_BUILD") == "1";
    isRoot_ = true;
    // The start-up runs as the root enters its first frame, right after construction: by then
    // the root is shared-owned, so the listeners and deferred calls that the start-up ties to
    // it hold it weakly like any other.
    addFrameScript(1, [this] { startUp(); });
}

Main::~Main() {
    // The check keeps a Main that never became the root from clearing the running game's
    // registration when it is destroyed.
    if (running() == this) setRunning(nullptr);
}

Main* Main::getInstance() {
    // The root is the one object that registers itself as the running game's services.
    return static_cast<Main*>(running());
}

void Main::startUp() {
    // A frame script can run again when its frame is entered again; started_ keeps the managers
    // from being built twice.
    if (!isRoot_ || started_) return;
    started_ = true;
    // The root is the document: on the stage from the start.
    if (!parent()) rt::Runtime::get().stage().addChild(self());

    // Before anything is built from the library: the static interstitial made at start-up holds
    // a piece picture.
    MainScene::bindSymbols();
    MySqlLite* store = MySqlLite::getLocal(appPrefix);
    if (store) store->setTransferPeer(domain, appID);
    so = store;
    mainShori->init();
    attachStoreOverlay();

    // The ad manager is used unchecked from here on, so setAdManager must have been called by the
    // time mainShori->init() returns.
    adManager->useJishaZengamen();
    rt::Library& library = rt::Library::get();
    adManager->useJishaWall(library.bitmap("JishaHaikei"), library.bitmap("JishaCloseBtn"),
                            library.bitmap("JishaTitle"));
    adManager->useInterAdMC(
        [this](bool isVideoAd, const std::string& kubun) {
            interAdStartCallback(isVideoAd, kubun);
        },
        [this](bool isVideoAd, const std::string& kubun) { interAdEndCallback(isVideoAd, kubun); });
    adManager->setHouchiOn(true);
    adManager->setChudanFukkiOn(true);

    sceneControllerOwned_ = rt::make<SceneController>(
        this, adManager, [this](const SceneClass* mae, const SceneClass* tugi) {
            return interAdCheckCallback(mae, tugi);
        });
    // The published pointers here and below own nothing. Each is taken from its Owned_ member, and
    // whoever replaces that member has to renew the pointer too.
    sceneController = sceneControllerOwned_.get();
    SceneController* scenes = sceneControllerOwned_.get();
    scenes->set_fps_ok_per(80);
    scenes->set_fps_ok_sec(1);
    // The scenes are registered before toScene at the end asks for one of them.
    scenes->registScence(sceneClass<TitleScene>());
    scenes->registScence(sceneClass<MainScene>());
    scenes->registScence(sceneClass<LogScene>());

    myClickManagerOwned_ = std::make_unique<MyClickManager>(-0.3);
    myClickManager = myClickManagerOwned_.get();
    proOwned_ = std::make_unique<Pro>(this);
    pro = proOwned_.get();
    soundMasterOwned_ = std::make_unique<SoundMaster>();
    soundMaster = soundMasterOwned_.get();
    SoundDG::regist();
    soundMaster->muteSet();
    soundMaster->initMasterVolume();
    bitmapDataMasterOwned_ = std::make_unique<BitmapDataMaster>(this);
    bitmapDataMaster = bitmapDataMasterOwned_.get();

    // Runs on the first start only: "ini" reads 0 until this block has set it to 1. Later starts
    // skip it, so the saved values of the other keys are not put back to 0.
    if (so->data.get("ini").toInt() == 0) {
        so->data["ini"] = 1;
        so->data["op"] = 0;
        so->data["ed"] = 0;
        so->data["review"] = 0;
        so->data["soundNg"] = 0;
        so->flush();
    }

    // The database gets the store only once the first-start values are in it.
    myDB->_install(so);

    scenes->onetime_set_fps_ok_per(60);
    scenes->onetime_set_fps_ok_sec(0.1);
    scenes->toScene(sceneClass<TitleScene>());
}

void Main::attachStoreOverlay() {
    OneSQL* layer = OneSQL::instance();
    if (!layer) return;
    // Once the display size is known: a failure of the opening shows now, a later one when it
    // happens, over everything on the root until the app ends.
    SqlErrorOverlayClip::Host host;
    // shared_from_this needs an owning shared_ptr, which does not exist yet during construction;
    // this is one reason why the start-up waits for the first frame.
    host.root = std::static_pointer_cast<rt::Container>(shared_from_this());
    // This and the two functions below look up running() at each call instead of capturing this.
    // If the game is gone they give the fixed stage size, or not suspended, and touch no destroyed
    // object.
    host.displayWidth = [] {
        const GameServices* s = running();
        return s ? s->displayWidth : stageWidth;
    };
    host.displayHeight = [] {
        const GameServices* s = running();
        return s ? s->displayHeight : stageHeight;
    };
    host.suspended = [] {
        const GameServices* s = running();
        return s && s->chudanFlg == 1;
    };
    SqlErrorOverlayClip::attach(layer->overlay, std::move(host));
}

// This callback and the four after it, up to the reboot one, only write a log line and change no
// state.
void Main::appStartCallback() {
    Log::logInfo(kLogName, "appStartCallback() @ アプリ起動。");
}

void Main::activateCallback() {
    Log::logInfo(kLogName, "activateCallback() @ アプリ復帰。");
}

void Main::deactivateCallback() {
    Log::logInfo(kLogName, "deactivateCallback() @ アプリ中断。");
}

void Main::exitCallback() {
    Log::logInfo(kLogName, "exitCallback() @ アプリ終了。");
}

void Main::rebootCallback() {
    Log::logInfo(kLogName, "rebootCallback() @ ゲーム再起動。");
}

void Main::interAdStartCallback(bool isVideoAd, const std::string& kubun) {
    Log::logInfo(kLogName, std::string("interAdStartCallback() @ ") +
                               (isVideoAd ? "動画" : "静止") + "インステ開始。 区分: " + kubun);
}

void Main::interAdEndCallback(bool isVideoAd, const std::string& kubun) {
    // An empty kind is written as "null", so that the line shows that none was given.
    Log::logInfo(kLogName, std::string("interAdEndCallback() @ ") + (isVideoAd ? "動画" : "静止") +
                               "インステ終了。 区分: " + (kubun.empty() ? "null" : kubun));
}

void Main::serverTimeUpdatedCallback(const std::string& data) {
    Log::logInfo(kLogName, "serverTimeUpdatedCallback() @ サーバー時刻更新: " + data);
}

// Decides whether a video interstitial may come between two scenes. The counts and times are
// logged before the decision, so the log shows them for refused changes too; the number of scene
// changes is logged but plays no part in the answer.
bool Main::interAdCheckCallback(const SceneClass* maeScene, const SceneClass* tugiScene) {
    Log::logInfo(kLogName, "************** interAdCheckCallback ***************");
    Log::logInfo(kLogName, "前のシーン: " + sceneName(maeScene));
    Log::logInfo(kLogName, "次のシーン: " + sceneName(tugiScene));
    Log::logInfo(kLogName, "前回インステ表示してからのシーンチェンジ数: " +
                               std::to_string(adManager->getLastInterChangeCnt()));
    Log::logInfo(kLogName, "前回インステ表示してから経過した秒数: " +
                               std::to_string(adManager->getLastInterSec()));
    Log::logInfo(kLogName, "前回リワード表示してから経過した秒数: " +
                               std::to_string(adManager->getLastRewardVideoSec()));
    // With no scene before it, as when the game opens its first one, a change never brings an ad.
    if (!maeScene) return false;
    // The flag must be above 0 and the wait complete; reaching the interval exactly is enough.
    // With an interval of 60, for example, 59 seconds would refuse and 60 would allow.
    return pro && pro->getDougaInterFlg() > 0 &&
           adManager->getLastInterSec() >= StatusManager::DOUGA_INTER_INTERVAL;
}

// The owner and the plain pointer change together, because the rest of the class uses only the
// pointer. The manager held before loses this owner here, so pointers to it kept elsewhere may no
// longer be valid.
void Main::setAdManager(std::shared_ptr<AdManager> ads) {
    adManagerOwned_ = std::move(ads);
    adManager = adManagerOwned_.get();
}

IFAdViewCounts* Main::adViewCounts() const {
    return adManager;
}

IFSoundSwitch* Main::soundSwitch() const {
    return soundMaster;
}

// One shared object, made at the first call and kept until the program ends; callers must not
// delete it.
const IFStatePieces* Main::statePieces() const {
    static const TenpuraPieces pieces;
    return &pieces;
}

// Gives null before the scene controller exists, when there is no start scene, and when that scene
// does not take these notices, so callers have to check. The cast is made anew at each call and
// follows a change of start scene.
IFJissekiNotice* Main::jissekiNotice() const {
    return sceneControllerOwned_
               ? dynamic_cast<IFJissekiNotice*>(sceneControllerOwned_->getStartScene())
               : nullptr;
}
