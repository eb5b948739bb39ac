#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "state/IFStateRoot.h"
#include "ui/GameServices.h"
#include "ui/SceneClass.h"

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
class Main : public rt::Clip, public GameServices, public IFStateRoot {
  public:
    Main();
    ~Main() override;

    // The root; null before the start-up has begun.
    static Main* getInstance();

  private:
    // The app-wide objects the root builds and owns (GameServices links them), declared
    // before the lifecycle object and the database so they go after them.
    std::shared_ptr<SceneController> sceneControllerOwned_;
    std::unique_ptr<MyClickManager> myClickManagerOwned_;
    std::unique_ptr<SoundMaster> soundMasterOwned_;
    std::shared_ptr<AdManager> adManagerOwned_;
    std::unique_ptr<Pro> proOwned_;
    std::unique_ptr<BitmapDataMaster> bitmapDataMasterOwned_;

  public:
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

    // The scene controller itself (the parts see what they ask of it as sceneController).
    SceneController* controller() const { return sceneControllerOwned_.get(); }
    // The ad manager the lifecycle object builds at start-up, owned here from then on.
    void setAdManager(std::shared_ptr<AdManager> ads);

    // What the game state takes from the root.
    BaseSharedObject* saveStore() const override { return so; }
    Pro* gameContext() const override { return pro; }
    DisplayArea displayArea() const override {
        return {displayWidth, displayHeight, displayHeightMax};
    }
    Identity identity() const override { return {appID, appPrefix, domain}; }
    IFSoundSwitch* soundSwitch() const override;
    const IFStatePieces* statePieces() const override;
    IFJissekiNotice* jissekiNotice() const override;
    IFAdViewCounts* adViewCounts() const override;

  private:
    void startUp();
    void attachStoreOverlay();
    bool isRoot_ = false;
    bool started_ = false;
};
