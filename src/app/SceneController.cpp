/*
 * Switches scenes behind a curtain. A request such as toScene() or addScene() records the kind of
 * change and its target, and startChange() closes the curtain and attaches changeStep() to the
 * frame event. Step by step, that swaps the scenes under full cover, waits for a steady frame
 * rate, may run an ad, then opens the curtain and starts the scene. showInterNow() uses the same
 * curtain and ad helpers without changing the scene. Up to two scenes can be held beneath the
 * current one.
 */
#include "app/SceneController.h"

#include <algorithm>
#include <stdexcept>

#include "ads/AdManager.h"
#include "ads/InterAdType.h"
#include "ads/VideoAdResult.h"
#include "app/Loading.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "runtime/loop/Clock.h"
#include "screens/DataIkouPop.h"
#include "services/MyOptIn.h"
#include "state/store/MySqlLite.h"
#include "ui/MyClickManager.h"
#include "ui/SoundMaster.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "SceneController";
}

SceneController::SceneController(Main* root, AdManager* adManager, InterAdCheck check)
    : root_(root),
      ad_(adManager),
      sqlStore_(MySqlLite::getInstance()),
      interAdCheckCallback(std::move(check)) {
    loading = rt::make<Loading>();
    loading->changeToLoading();
    blackObiDisplay();
}

// Takes a percentage and stores a share: 80 becomes 0.8.
void SceneController::set_fps_ok_per(double per) {
    fps_ok_per_ = per / 100;
}

void SceneController::set_fps_ok_sec(double sec) {
    fps_ok_sec_ = sec;
}

// Overrides the lasting share for one change: startChange() prefers it when it is above 0, and
// changeStep() clears it once the change is done.
void SceneController::onetime_set_fps_ok_per(double per) {
    onetime_fps_ok_per_ = per / 100;
}

void SceneController::onetime_set_fps_ok_sec(double sec) {
    onetime_fps_ok_sec_ = sec;
}

void SceneController::registScence(const SceneClass* sceneClass) {
    registry_.push_back(sceneClass);
}

// The scene hears _remove() at once but lives on in beforeScene_ until previousGoes() drops it
// under the closed curtain, so it does not vanish in view.
void SceneController::leaveCurrent() {
    if (!currentScene_) return;
    beforeScene_ = std::move(currentScene_);
    beforeClass_ = currentClass_;
    currentScene_ = nullptr;
    asScene(beforeScene_)->_remove();
}

void SceneController::toScene(const SceneClass* sceneClass) {
    kind_ = PLAIN;
    leaveCurrent();
    if (taikiScene_) asScene(taikiScene_)->_remove();
    if (taikiAndTaikiScene_) asScene(taikiAndTaikiScene_)->_remove();
    targetClass_ = sceneClass;
    startChange();
}

void SceneController::addScene(const SceneClass* sceneClass) {
    // Thrown before anything is altered, so a refused third hold leaves the current scene and both
    // held ones as they were.
    if (taikiAndTaikiScene_) throw std::logic_error("★ERROR:addSceneは二回まで！！！");
    kind_ = HOLD;
    if (currentScene_) {
        asScene(currentScene_)->_taiki();
        // The older held scene must move up first, or the current one would overwrite it.
        taikiAndTaikiScene_ = std::move(taikiScene_);
        taikiAndTaikiClass_ = taikiClass_;
        taikiScene_ = std::move(currentScene_);
        taikiClass_ = currentClass_;
        // leaveCurrent() is not used for a hold, so the class being left is recorded here for the
        // ad rule and the title check.
        beforeClass_ = currentClass_;
        currentScene_ = nullptr;
    }
    targetClass_ = sceneClass;
    startChange();
}

void SceneController::toTaikiFukki() {
    if (!taikiScene_) return;
    kind_ = RETURN;
    leaveCurrent();
    currentScene_ = std::move(taikiScene_);
    currentClass_ = taikiClass_;
    taikiScene_ = std::move(taikiAndTaikiScene_);
    taikiClass_ = taikiAndTaikiClass_;
    taikiAndTaikiClass_ = nullptr;
    targetClass_ = currentClass_;
    startChange();
}

void SceneController::toTaikiAndTaikiFukki() {
    if (!taikiAndTaikiScene_) return;
    // The first held scene goes with the current one; the second comes back.
    if (taikiScene_) asScene(taikiScene_)->_remove();
    // With C running over held B and A, the swap makes A the scene that toTaikiFukki() brings back
    // and leaves B in taikiScene_, where previousGoes() drops it.
    std::swap(taikiScene_, taikiAndTaikiScene_);
    std::swap(taikiClass_, taikiAndTaikiClass_);
    toTaikiFukki();
}

void SceneController::startChange() {
    cm_disp_checkFlg = true;
    currentInterEventTag = InterAdType::SCENE_CHANGE;
    is_start = false;
    // The first change has no scene before it and is not counted.
    if (beforeClass_) ad_->addSceneChangeCnt();
    showInterFlg = false;
    if (interAdCheckCallback && interAdCheckCallback(beforeClass_, targetClass_))
        showInterFlg = isInterAvailable();
    ad_->closeAllAdsAndJisha();

    // Two clocks start together: one times the current frame-rate sample and may restart, the
    // other limits the whole wait.
    double now = rt::Clock::nowMs();
    fpsResetMs_ = now;
    gateWaitStartMs_ = now;
    fpsCnt_ = 0;
    use_per_ = onetime_fps_ok_per_ > 0 ? onetime_fps_ok_per_ : fps_ok_per_;
    use_sec_ = onetime_fps_ok_sec_ > 0 ? onetime_fps_ok_sec_ : fps_ok_sec_;
    fpsOk_ = false;

    // Has no effect if a change is already running: the attached step simply carries on with the
    // new target and fresh counters.
    attachStep(changeStep_, &SceneController::changeStep);
    if (showInterFlg)
        loading->changeToPreInter();
    else
        loading->changeToLoading();
    root_->addChild(loading);
    loading->startFadeOut();
    if (root_->soundMaster) root_->soundMaster->no_play_del_all();
    blackObiDisplay();
}

// Shared start of both step methods. Nothing advances during a suspension, while frames drawn as
// the curtain closes do count towards the frame-rate check.
bool SceneController::curtainStepRuns() {
    if (root_->chudanFlg == 1) return false;
    ++fpsCnt_;
    return !loading->isFadingOut();
}

bool SceneController::adOnScreen() {
    if (!ad_->isShownInterAdMC() && !ad_->isPlayingInterstitial()) return false;
    loading->keepFadeOut();
    return true;
}

bool SceneController::adStartsNow() {
    if (!cm_disp_checkFlg) return false;
    // Cleared before the attempt, so there is one try per request. When the ad has gone, the next
    // step finds it false and goes on to reveal().
    cm_disp_checkFlg = false;
    if (!startAd()) return false;
    loading->keepFadeOut();
    return true;
}

void SceneController::changeStep() {
    if (!curtainStepRuns()) return;
    if (loading->isFinishedFadeOut()) fullCover();
    if (gateHolds() || adOnScreen()) return;
    if (showInterFlg) {
        // The flag runs from 0 through 2, which counts frames, to 3, which lets the ad start. At
        // 60 fps the count ends at 24 frames, about 0.4 seconds.
        if (inter_hairu_flg == 0) {
            inter_hairu_flg = 2;
            inter_hairu_cnt = 0;
            return;
        }
        if (inter_hairu_flg == 2) {
            if (++inter_hairu_cnt >= root_->fps / 2.5) inter_hairu_flg = 3;
            return;
        }
        if (adStartsNow()) return;
    }
    reveal();
    // Detached before the scene's hook below, so a scene that asks for another change from inside
    // it can attach the step again.
    detachStep(changeStep_);
    // The transfer popup stays on top while a sent save awaits pick-up or an imported one
    // awaits the restart.
    BaseSharedObject* so = root_->so;
    if (so && (so->torikomiSaikidou || so->data.get("dataikou").toInt() == 1))
        DataIkouPop::show();
    else
        DataIkouPop::close();
    // Also set before the hook, so that a change requested there can turn it back to false.
    is_start = true;
    if (IFScene* s = asScene(currentScene_)) {
        if (kind_ == RETURN)
            s->_fukki();
        else
            s->_start();
    }
    onetime_fps_ok_per_ = 0;
    onetime_fps_ok_sec_ = 0;
}

bool SceneController::gateHolds() {
    if (fpsOk_) return false;
    double now = rt::Clock::nowMs();
    // _active() leaves -1 here so that the limit starts over after a suspension.
    if (gateWaitStartMs_ < 0) gateWaitStartMs_ = now;
    if (now - gateWaitStartMs_ >= FPS_WAIT_LIMIT_MS) {
        // A machine that never reaches the share must not keep the player behind the curtain.
        Log::logWarning(kLogName, "fpsCheck() @ フレームレートが安定しないまま" +
                                      std::to_string(static_cast<int>(FPS_WAIT_LIMIT_MS / 1000)) +
                                      "秒経過したため、画面を開きます。");
        fpsOk_ = true;
        return true;
    }
    // At 60 fps with 1 second and a share of 0.5, 30 frames must arrive within 1000 ms. If they
    // took longer, the count and its clock restart. Even the passing frame returns true, so the
    // change goes on at the next step.
    double need = static_cast<int>(root_->fps * use_sec_) * use_per_;
    if (fpsCnt_ >= need) {
        if (now - fpsResetMs_ <= 1000 * use_sec_) {
            fpsOk_ = true;
        } else {
            fpsCnt_ = 0;
            fpsResetMs_ = now;
        }
    }
    return true;
}

// The order matters: the old scene leaves before the new one is built, then the curtain is added
// again above the new scene, and an ad already showing is raised above the curtain.
void SceneController::fullCover() {
    previousGoes();
    newComes();
    if (sqlStore_) sqlStore_->backupEXE();
    root_->addChild(loading);
    blackObiDisplay();
    loading->keepFadeOut();
    if (ad_->isShownInterAdMC()) ad_->keepTopInterAdMC();
    // Leaving the title is what launches the opt-in, while the curtain is closed.
    if (beforeClass_ && beforeClass_ == root_->titleSceneClass) {
        MainShori* shori = root_->mainShori.get();
        if (shori && shori->optIn) shori->optIn->call();
    }
}

// The scene hears _delete() and loses its click listeners while the object is still valid; the
// reference is released last. An empty pointer is ignored.
void SceneController::dropScene(rt::DisplayObjectPtr& scene, bool onRoot) {
    if (!scene) return;
    asScene(scene)->_delete();
    if (root_->myClickManager) root_->myClickManager->removeEventListenerAll(scene.get());
    if (onRoot && scene->parent()) scene->parent()->removeChild(scene.get());
    scene = nullptr;
}

void SceneController::previousGoes() {
    // A held scene is taken off the display but not deleted, so it can return with its state
    // intact.
    if (kind_ == HOLD) {
        if (taikiScene_ && taikiScene_->parent())
            taikiScene_->parent()->removeChild(taikiScene_.get());
        return;
    }
    dropScene(beforeScene_, true);
    dropScene(taikiScene_, false);
    taikiClass_ = nullptr;
    if (kind_ == PLAIN) {
        dropScene(taikiAndTaikiScene_, false);
        taikiAndTaikiClass_ = nullptr;
    }
}

void SceneController::newComes() {
    // A returning scene is the same object as before, so it needs neither the registry nor
    // create().
    if (kind_ == RETURN) {
        root_->addChild(currentScene_);
        blackObiDisplay();
        return;
    }
    // A null or unregistered class throws here, under the curtain, not at the time of the request.
    auto it = std::find(registry_.begin(), registry_.end(), targetClass_);
    if (it == registry_.end()) {
        std::string name = targetClass_ ? targetClass_->name : "null";
        throw std::logic_error("★ERROR:" + name + "はシーンコントローラーに登録されていません！！");
    }
    // The app-start callback fires once, before the first scene is created.
    if (firstConstructFlg_ == 0) {
        firstConstructFlg_ = 1;
        root_->appStartCallback();
    }
    currentClass_ = targetClass_;
    currentScene_ = targetClass_->create();
    root_->addChild(currentScene_);
    blackObiDisplay();
}

bool SceneController::isInterAvailable() {
    if (ad_->isSinsaMode() || ad_->isNoAdMode()) return false;
    if (ad_->isShownInterAdMC()) return false;
    return ad_->isReadyInterstitial() || ad_->isReadyInterAdRectan();
}

bool SceneController::startAd() {
    if (ad_->isReadyInterstitial()) {
        // The ad may finish after the controller is gone; the weak pointer then turns its callback
        // into nothing.
        std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
        ad_->playInterstitial(
            currentInterEventTag,
            [weak](const std::string& result) {
                if (auto self = std::static_pointer_cast<SceneController>(weak.lock()))
                    self->interstitialFinishedCallback(result);
            },
            InterAdType::SCENE_CHANGE);
        currentInterEventTag.clear();
        return true;
    }
    if (ad_->isReadyInterAdRectan()) {
        ad_->showInterAdMC(InterAdType::SCENE_CHANGE);
        return true;
    }
    return false;
}

void SceneController::interstitialFinishedCallback(const std::string& result) {
    // A video that failed or timed out is replaced by the rectangle ad if one is ready. Otherwise
    // the end callback is called directly, so that the end of the ad is still reported. The ad
    // condition is reset just for other results.
    if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
        if (ad_->isReadyInterAdRectan())
            ad_->showInterAdMC(InterAdType::SCENE_CHANGE);
        else
            ad_->callInterAdEndCallback();
        return;
    }
    ad_->callInterAdEndCallback();
    ad_->resetInterAdCondition();
}

void SceneController::reveal() {
    inter_hairu_flg = 0;
    inter_hairu_cnt = 0;
    AdManager* ad = ad_;
    // The ad manager is captured as a raw pointer and is used only if the controller still exists
    // when the callback runs.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    loading->startFadeIn([weak, ad] {
        if (weak.lock()) ad->unHideAllAds();
    });
}

void SceneController::showInterNow(const std::string& eventName) {
    if (!isInterAvailable()) return;
    cm_disp_checkFlg = true;
    currentInterEventTag = eventName;
    loading->changeToShowInterNow();
    root_->addChild(loading);
    ad_->hideAllAds();
    loading->startFadeOut();
    attachStep(interNowStep_, &SceneController::interNowStep);
}

void SceneController::interNowStep() {
    if (!curtainStepRuns()) return;
    if (loading->isFinishedFadeOut()) {
        root_->addChild(loading);
        loading->keepFadeOut();
    }
    if (adOnScreen()) return;
    if (inter_hairu_flg == 0) {
        inter_hairu_flg = 2;
        inter_hairu_cnt = 0;
    }
    if (inter_hairu_flg == 2) {
        // Unlike a scene change there is no frame-rate gate, just this count: 50 frames at 60 fps,
        // about 0.83 seconds.
        if (++inter_hairu_cnt < root_->fps / 1.2) return;
        inter_hairu_flg = 3;
    }
    if (adStartsNow()) return;
    reveal();
    detachStep(interNowStep_);
}

rt::DisplayObject* SceneController::getStartScene() const {
    return is_start ? currentScene_.get() : nullptr;
}

// Climbs from the object through its parents; null means it does not sit under the current scene.
rt::DisplayObject* SceneController::getParentScene(rt::DisplayObject* o) const {
    for (; o && currentScene_; o = o->parent())
        if (o == currentScene_.get()) return o;
    return nullptr;
}

const SceneClass* SceneController::getStartClass() const {
    return is_start && currentScene_ ? currentClass_ : nullptr;
}

const SceneClass* SceneController::getBeforeClass() const {
    // While a scene is held, the one waiting underneath counts as the previous scene, even if
    // another has been left since.
    return taikiClass_ ? taikiClass_ : beforeClass_;
}

void SceneController::_chudan() {
    if (!is_start || !currentScene_) return;
    // Remembers which scene was told of the suspension, so _active() does not resume one that
    // never heard of it.
    chudanScene_ = currentScene_;
    tellCurrent(&IFScene::_chudan, "_chudan()");
}

void SceneController::_active() {
    // Time spent suspended is not time waited for the frame rate.
    gateWaitStartMs_ = -1;
    if (!is_start || !currentScene_ || chudanScene_.lock() != currentScene_) return;
    tellCurrent(&IFScene::_active, "_active()");
}

void SceneController::tellCurrent(void (IFScene::*hook)(), const char* name) {
    // An exception from a scene's hook is logged here and goes no further, so the rest of the
    // suspension or resume still runs.
    try {
        (asScene(currentScene_)->*hook)();
    } catch (const std::exception& e) {
        Log::logError(kLogName, std::string(name) + " @ " + e.what());
    }
}

void SceneController::blackObiDisplay() {
    if (!MainShori::kuroobiFlg) return;
    if (!kuroobiCreated_) {
        kuroobiCreated_ = true;
        // With a display height of 1136 and a design height of 960, offset is 88: the top bar
        // spans -237 to -87 and the bottom one starts at 1047, each overlapping the display edge
        // by one unit.
        int offset = static_cast<int>((root_->displayHeight - GameServices::stageHeight) / 2);
        std::uint32_t colour = blackTest == 1 ? 0xff0000 : 0x000000;
        kuroobiTop_ = rt::make<rt::Shape>();
        kuroobiBottom_ = rt::make<rt::Shape>();
        for (auto* bar : {kuroobiTop_.get(), kuroobiBottom_.get()}) {
            bar->graphics.beginFill(colour, 1);
            bar->graphics.drawRect(0, 0, GameServices::stageWidth, 150);
            bar->graphics.endFill();
        }
        kuroobiTop_->setXY(0, -offset - 150 + 1);
        kuroobiBottom_->setXY(0, GameServices::stageHeight + offset - 1);
    }
    // Added again on every call, because scenes and the curtain added since would otherwise cover
    // the bars.
    root_->addChild(kuroobiTop_);
    root_->addChild(kuroobiBottom_);
}

void SceneController::attachStep(rt::ListenerId& id, void (SceneController::*step)()) {
    // An id of 0 means not attached, so a step is never registered twice and would not run twice
    // per frame.
    if (id) return;
    id = addEventListener(
        rt::Event::ENTER_FRAME, [this, step](rt::Event&) { (this->*step)(); }, false, token());
}

void SceneController::detachStep(rt::ListenerId& id) {
    if (!id) return;
    removeEventListener(rt::Event::ENTER_FRAME, id);
    id = 0;
}
