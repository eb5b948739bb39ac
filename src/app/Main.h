#pragma once

#include <memory>
#include <string>

#include "app/SceneClass.h"
#include "runtime/display/Clip.h"
#include "runtime/display/DesignStage.h"
#include "state/IFStateRoot.h"

class SceneController;
class MyClickManager;
class SoundMaster;
class AdManager;
class Pro;
class BitmapDataMaster;
class MainShori;
class MyDB;
class BaseSharedObject;

// The application root and its single instance: the top display layer, the app's identity,
// the stage and display sizes, the frame rate, the suspension flag and the app-wide objects.
// Built with rt::make<Main>(), it runs the whole start-up and ends on the title scene.
class Main : public rt::Clip, public IFStateRoot {
  public:
    Main();
    ~Main() override;

    // The root; null before the start-up has begun.
    static Main* getInstance();
    // The root's frames per second, or the runtime's default frame rate where no root runs (a
    // clip on its own).
    static int currentFps();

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
    BaseSharedObject* so = nullptr;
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
    std::shared_ptr<SceneController> sceneController;
    std::unique_ptr<MyClickManager> myClickManager;
    std::unique_ptr<SoundMaster> soundMaster;
    std::shared_ptr<AdManager> adManager;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<BitmapDataMaster> bitmapDataMaster;
    std::string scheme;
    std::string push_app_id;
    const SceneClass* titleSceneClass;
    std::unique_ptr<MainShori> mainShori;
    std::unique_ptr<MyDB> myDB;

    void appStartCallback();
    void activateCallback();
    void deactivateCallback();
    void exitCallback();
    void rebootCallback();
    void interAdStartCallback(bool isVideoAd, const std::string& kubun);
    void interAdEndCallback(bool isVideoAd, const std::string& kubun);
    void serverTimeUpdatedCallback(const std::string& data);
    // The scene-change interstitial rule, asked at the start of every switch.
    bool interAdCheckCallback(const SceneClass* maeScene, const SceneClass* tugiScene);

    static void playSE(const std::string& prefix);
    static void playBGM(const std::string& prefix);

    // What the game state takes from the root.
    BaseSharedObject* saveStore() const override { return so; }
    Pro* gameContext() const override { return pro.get(); }
    DisplayArea displayArea() const override {
        return {displayWidth, displayHeight, displayHeightMax};
    }
    Identity identity() const override { return {appID, appPrefix, domain}; }
    IFSoundSwitch* soundSwitch() const override;
    const IFStatePieces* statePieces() const override;
    IFJissekiNotice* jissekiNotice() const override;

  private:
    void startUp();
    void attachStoreOverlay();
    bool isRoot_ = false;
    bool started_ = false;
};
