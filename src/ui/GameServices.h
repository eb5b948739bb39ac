#pragma once

#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/DesignStage.h"

class AdManager;
class BaseSharedObject;
class BitmapDataMaster;
class IFAdViewCounts;
class MyClickManager;
class Pro;
class SceneClass;
class SoundMaster;

// What the game's parts ask of the scene controller.
class IFScenes {
  public:
    virtual ~IFScenes() = default;
    // Leaves the current scene for a new one of that kind (through the curtain, with the
    // scene-change interstitial when it is due).
    virtual void toScene(const SceneClass* sceneClass) = 0;
    // Shows the static interstitial now, for that event, when one is ready.
    virtual void showInterNow(const std::string& eventName) = 0;
};

// The app-wide objects and settings the game's parts use: the top display layer, the sound, the
// clicks, the shared context, the pictures, the ads and the scenes, the app's identity and hosts,
// the frame rate and the display size. The app's root is the one object of this kind: it builds
// the objects, owns them and wires them here as it builds them, so a link is null until then.
// The parts reach it through running(), as they would the root, and include nothing of the
// app.
class GameServices {
  public:
    virtual ~GameServices() = default;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The running game's services; null where no game runs (a part on its own in a test) and
    // before the root has begun its start-up.
    static GameServices* running();
    // The running game's frame rate, or the runtime's default where no game runs.
    static int currentFps();
    // The sound shortcuts: an effect or a piece of music by its id, through the sound master;
    // nothing where no sound is set up.
    static void playSE(const std::string& prefix);
    static void playBGM(const std::string& prefix);

    // The top display layer: the scenes, the curtain, the ad overlays and the popups are its
    // children, and services hang their frame and touch listeners on it.
    rt::Clip* topLayer = nullptr;
    SoundMaster* soundMaster = nullptr;
    MyClickManager* myClickManager = nullptr;
    Pro* pro = nullptr;
    BitmapDataMaster* bitmapDataMaster = nullptr;
    AdManager* adManager = nullptr;
    IFScenes* sceneController = nullptr;
    BaseSharedObject* so = nullptr;
    // The ad manager's counts of the videos seen, for the parts below the ads; null until the
    // ad manager is built.
    virtual IFAdViewCounts* adViewCounts() const = 0;

    int appID = 182;
    std::string appName = "ぺるもら↑";
    std::string appPrefix = "pelmora";
    // The app API host, the maker's web site and the push hosts: settings, read once into
    // their normal form ("https://host[:port][/path]", http for this machine only); "" when
    // unset or refused.
    std::string domain;
    std::string webDomain;
    std::string push_client_id = "1";
    // The iOS registrations' host, and the token uploads' host (the same unless set apart).
    std::string push_domain;
    std::string push_token_domain;
    // The maker's account page on a social network: a setting.
    std::string officialAccountUrl;
    // The schemes besides http and https that links in the maker's own ads may open outside
    // the game (its pages link to app stores), comma-separated: a setting.
    std::string storeSchemes;
    // The host name of the outside ad network whose pages the maker's own ads keep in their
    // view (it and its subdomains): a setting ("" for none or refused).
    std::string adPassThroughHost;
    std::string scheme;
    std::string push_app_id;

    // 1 while the app is suspended.
    int chudanFlg = 0;
    // The frame rate until start-up reads the stage's.
    static constexpr int FPS_BEFORE_START_UP = 24;
    int fps = FPS_BEFORE_START_UP;
    unsigned int rebootMinutes = 15;
    static constexpr int stageHeight = rt::DesignStage::HEIGHT;
    static constexpr int stageWidth = rt::DesignStage::WIDTH;
    int displayHeight = stageHeight;
    int displayWidth = stageWidth;
    int displayHeightMax = 1270;

  protected:
    GameServices() = default;
    // The root registers itself as the running game's services, once, and withdraws as it goes.
    static void setRunning(GameServices* services);
};
