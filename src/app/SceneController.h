#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "ui/GameServices.h"
#include "ui/IFScene.h"
#include "ui/SceneClass.h"

class Main;
class AdManager;
class Loading;
class MySqlLite;

// The registry of scene classes and the switch between them behind the loading curtain: the
// old scene goes and the new one is built at full cover, then the curtain stays closed until
// the frame rate is steady (and any interstitial has ended), then the new scene starts as the
// curtain opens. Never shown; its own per-frame events drive the switch.
class SceneController : public rt::Clip, public IFScenes {
  public:
    using InterAdCheck =
        std::function<bool(const SceneClass* maeScene, const SceneClass* tugiScene)>;

    SceneController(Main* root, AdManager* adManager, InterAdCheck interAdCheckCallback);

    void set_fps_ok_per(double per = 80);
    void set_fps_ok_sec(double sec = 0.5);
    void onetime_set_fps_ok_per(double per = 80);
    void onetime_set_fps_ok_sec(double sec = 0.5);

    void registScence(const SceneClass* sceneClass);
    // The event name of the on-demand interstitial last asked for ("" before any).
    const std::string& getCurrentInterEventTag() const { return currentInterEventTag; }
    void toScene(const SceneClass* sceneClass) override;
    // A switch that holds the current scene instead of deleting it (at most two held).
    void addScene(const SceneClass* sceneClass);
    // Back to the first held scene, and to the second one.
    void toTaikiFukki();
    void toTaikiAndTaikiFukki();
    void showInterNow(const std::string& eventName) override;
    void interstitialFinishedCallback(const std::string& result);

    // The current scene once started, else none.
    rt::DisplayObject* getStartScene() const;
    const SceneClass* getStartClass() const;
    const SceneClass* getBeforeClass() const;
    const SceneClass* getTaikiClass() const { return taikiClass_; }
    rt::DisplayObject* getTaikiScene() const { return taikiScene_.get(); }
    const SceneClass* getTaikiAndTaikiClass() const { return taikiAndTaikiClass_; }
    rt::DisplayObject* getTaikiAndTaikiScene() const { return taikiAndTaikiScene_.get(); }
    // The current scene when the object lies inside it, else none.
    rt::DisplayObject* getParentScene(rt::DisplayObject* o) const;

    void _chudan();
    void _active();
    void blackObiDisplay();

    std::shared_ptr<Loading> loading;

    // Longest wait behind the curtain for a steady frame rate before the gate opens anyway.
    static constexpr double FPS_WAIT_LIMIT_MS = 5000;

  private:
    enum Kind { PLAIN = 0, HOLD = 1, RETURN = 2 };
    // The current scene becomes the previous one and leaves play at once.
    void leaveCurrent();
    void startChange();
    void changeStep();
    void interNowStep();
    // The two curtain steps' common parts: the step runs (not while suspended, nor while the
    // curtain still closes); an ad on screen keeps the curtain closed; the ad starts, once.
    bool curtainStepRuns();
    bool adOnScreen();
    bool adStartsNow();
    // A suspend or resume hook of the current scene; a failure in it is logged.
    void tellCurrent(void (IFScene::*hook)(), const char* name);
    // True while the gate keeps the curtain closed this frame.
    bool gateHolds();
    bool isInterAvailable();
    bool startAd();
    void reveal();
    void fullCover();
    void previousGoes();
    void newComes();
    void dropScene(rt::DisplayObjectPtr& scene, bool onRoot);
    void attachStep(rt::ListenerId& id, void (SceneController::*step)());
    void detachStep(rt::ListenerId& id);
    static IFScene* asScene(const rt::DisplayObjectPtr& o) {
        return dynamic_cast<IFScene*>(o.get());
    }

    Main* root_;
    AdManager* ad_;
    // The SQL store when the root's store is one, for its backup at every switch.
    MySqlLite* sqlStore_;
    std::vector<const SceneClass*> registry_;
    rt::DisplayObjectPtr currentScene_;
    const SceneClass* currentClass_ = nullptr;
    const SceneClass* targetClass_ = nullptr;
    rt::DisplayObjectPtr beforeScene_;
    const SceneClass* beforeClass_ = nullptr;
    rt::DisplayObjectPtr taikiScene_;
    const SceneClass* taikiClass_ = nullptr;
    rt::DisplayObjectPtr taikiAndTaikiScene_;
    const SceneClass* taikiAndTaikiClass_ = nullptr;
    std::weak_ptr<rt::DisplayObject> chudanScene_;
    bool is_start = false;
    int firstConstructFlg_ = 0;
    Kind kind_ = PLAIN;

    // The frame-rate gate.
    double fps_ok_per_ = 0.8;
    double fps_ok_sec_ = 0.5;
    double onetime_fps_ok_per_ = 0;
    double onetime_fps_ok_sec_ = 0;
    double use_per_ = 0.8;
    double use_sec_ = 0.5;
    int fpsCnt_ = 0;
    double fpsResetMs_ = 0;
    bool fpsOk_ = false;
    // When the bounded wait began (-1: restart it on the next running frame).
    double gateWaitStartMs_ = -1;

    // The interstitial.
    bool showInterFlg = false;
    std::string currentInterEventTag;
    InterAdCheck interAdCheckCallback;
    bool cm_disp_checkFlg = false;
    int inter_hairu_flg = 0;
    int inter_hairu_cnt = 0;

    rt::ListenerId changeStep_ = 0;
    rt::ListenerId interNowStep_ = 0;

    std::shared_ptr<rt::Shape> kuroobiTop_;
    std::shared_ptr<rt::Shape> kuroobiBottom_;
    bool kuroobiCreated_ = false;
    int blackTest = 0;
};
