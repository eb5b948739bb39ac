#include "scene/TitleScene.h"

#include "ads/AdManager.h"
#include "scene/MainScene.h"
#include "screens/LinePop.h"
#include "screens/SharePop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/SceneClass.h"
#include "ui/SysUtil.h"
#include "ui/Tutility.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "TitleScene";

struct TitleButton {
    const char* name;
    int bit;
};
constexpr TitleButton kButtons[] = {
    {"startButton", TitleScene::BTN_START},
    {"privacyPolicyButton", TitleScene::BTN_PRIVACY_POLICY},
    {"friendButton", TitleScene::BTN_FRIEND},
    {"shareButton", TitleScene::BTN_SHARE},
};
}  // namespace

TitleScene::TitleScene() : SceneClip("TitleScene") {
    setName(SCENE_NAME);
    // 1. The links; the scene itself takes no touches, only its children.
    main_ = GameServices::running();
    sm_ = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    setMouseEnabled(false);
    titleMC = child<rt::Clip>("titleMC");
    layerPopDummy = getChildByName("layerPopDummy");
    // 2. Neither the idle nor the resume interstitial may appear over the title.
    setInterstitials(false);
    // 3. The four buttons take clicks on themselves, never darkened.
    MyClickManager* cm = main_ ? main_->myClickManager : nullptr;
    for (const TitleButton& b : kButtons) {
        rt::DisplayObject* target = button(b.name);
        if (!target || !cm) {
            Log::logWarning(kLogName, std::string("no ") + b.name + " in the title's art");
            continue;
        }
        const int bit = b.bit;
        cm->addEventListener(
            target, [this, bit](rt::MouseEvent&) { onButtonFlg |= bit; }, token());
        cm->setDownMeido(target, 0);
    }
    // 4. The player's sound switches and the chosen music; the title has none of its own.
    if (sm_) sm_->bgmUpdate();
    // 5. The popup marker shows and takes nothing; the small buttons wait for the intro.
    if (layerPopDummy) {
        layerPopDummy->setVisible(false);
        ClipHelpers::untouchable(layerPopDummy);
    }
    enableButtons(true, false);
}

TitleScene::~TitleScene() = default;

rt::DisplayObject* TitleScene::button(const char* name) const {
    return titleMC ? titleMC->getChildByName(name) : nullptr;
}

void TitleScene::enableButtons(bool start, bool others) {
    Tutility::toEnabled(button("startButton"), start);
    for (const char* name : {"privacyPolicyButton", "friendButton", "shareButton"})
        Tutility::toEnabled(button(name), others);
}

void TitleScene::_start() {
    SceneClip::_start();
    // The maker's own full-screen ad opens with every title scene: the count is 0 at
    // start-up and after a reboot.
    if (main_ && main_->adManager && main_->adManager->zengamenCnt == 0)
        main_->adManager->showJishaZengamen();
    GameServices::playSE("se_nabeSlide");
    if (titleMC) titleMC->gotoAndPlay(3);
}

std::string TitleScene::cueAt(int frame) {
    switch (frame) {
        case 25:
            return "se_ebiTobidasu";
        case 49:
        case 57:
        case 65:
        case 73:
        case 81:
            return "se_tenpuraChakuchi";
        case 97:
            return "se_mergeEnd";
        default:
            return "";
    }
}

void TitleScene::play_loop(rt::Event&) {
    if (!main_) return;
    // 1. The intro's cues, by the frame it stands at.
    if (titleMC) {
        const int frame = titleMC->currentFrame();
        const std::string cue = cueAt(frame);
        if (!cue.empty()) GameServices::playSE(cue);
        if (frame == BUTTONS_FRAME && !leaving_) enableButtons(true, true);
    }
    // 2. The scene's own bits: the lowest one acts, the rest are dropped.
    const int bit = onButtonFlg & -onButtonFlg;
    onButtonFlg = 0;
    if (bit) buttonPhase(bit);
    // 3, 4. The popups.
    stepPopup(linePop, &TitleScene::serveLinePop);
    stepPopup(sharePop, &TitleScene::serveSharePop);
}

void TitleScene::buttonPhase(int bit) {
    switch (bit) {
        case BTN_START:
            if (!titleMC || titleMC->currentFrame() < SKIP_FRAME) {
                // The first press skips the intro, silently; the next one starts.
                if (titleMC) titleMC->gotoAndPlay(SKIP_FRAME);
                return;
            }
            GameServices::playSE("se_button");
            if (main_->pro) main_->pro->setTitleSceneToMainScene(1);
            // Nothing more may act while the scene switch runs.
            leaving_ = true;
            enableButtons(false, false);
            if (main_->sceneController) main_->sceneController->toScene(sceneClass<MainScene>());
            return;
        case BTN_PRIVACY_POLICY:
            GameServices::playSE("se_button");
            SysUtil::openPrivacyPolicy();
            return;
        case BTN_FRIEND:
            GameServices::playSE("se_button");
            openPopup(linePop);
            return;
        case BTN_SHARE:
            GameServices::playSE("se_button");
            openPopup(sharePop, StatusManager::SHARE_PICTURE_TYPE_TITLE_SCENE);
            return;
        default:
            return;
    }
}

template <class T, class... A>
void TitleScene::openPopup(std::shared_ptr<T>& field, A&&... args) {
    if (field) return;
    auto pop = rt::make<T>();
    field = pop;
    const int at = layerPopDummy ? getChildIndex(layerPopDummy) : -1;
    if (at >= 0)
        addChildAt(pop, at);
    else
        addChild(pop);
    pop->_start(this, std::forward<A>(args)...);
}

template <class T>
void TitleScene::stepPopup(std::shared_ptr<T>& field, void (TitleScene::*serve)(T&, int)) {
    if (!field) return;
    if (field->stat == 1) {
        std::shared_ptr<T> pop = field;
        pop->play_loop();
        const int bit = pop->takeButton();
        if (bit) (this->*serve)(*pop, bit);
        return;
    }
    std::shared_ptr<T> done = std::move(field);
    Tutility::_stopAllMovieClips(done.get());
    done->setVisible(false);
    done->_delete();
    if (done->parent()) done->parent()->removeChild(done.get());
}

void TitleScene::serveLinePop(LinePop& pop, int bit) {
    switch (bit) {
        case LinePop::BTN_LINE:
            // The popup stays open: the link may be opened again.
            GameServices::playSE("se_button");
            SysUtil::openLineFriend();
            return;
        case LinePop::BTN_CLOSE:
            GameServices::playSE("se_button");
            pop.close();
            return;
        default:
            return;
    }
}

void TitleScene::serveSharePop(SharePop& pop, int bit) {
    pop.serve(bit);
}

void TitleScene::_delete() {
    if (isDeleted()) return;
    for (StagedClip* pop :
         {static_cast<StagedClip*>(linePop.get()), static_cast<StagedClip*>(sharePop.get())})
        if (pop) pop->_delete();
    linePop.reset();
    sharePop.reset();
    SceneClip::_delete();
    main_ = nullptr;
    sm_ = nullptr;
}
