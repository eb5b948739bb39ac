/*
 * Wires the title clip's start button to a bit flag and, once a loop pass finds the bit set, moves
 * on to MainScene. The mouse listener only sets the flag; play_loop() reads and clears it, so the
 * scene changes from the loop and not from inside the mouse event.
 */
#include "screens/TitleScene.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "scene/MainScene.h"
#include "state/Pro.h"
#include "ui/MyClickManager.h"
#include "ui/SoundMaster.h"

TitleScene::TitleScene() : SceneClip("TitleScene") {
    setName(SCENE_NAME);
    setInterstitials(false);
    Main* root = Main::getInstance();
    titleMC_ = child<rt::Clip>("titleMC");
    auto* startButton = titleMC_ ? titleMC_->getChildByName("startButton") : nullptr;
    if (root && root->myClickManager && startButton)
        root->myClickManager->addEventListener(
            startButton, [this](rt::MouseEvent&) { onButtonFlg |= BTN_START; });
}

void TitleScene::_start() {
    SceneClip::_start();
    Main* root = Main::getInstance();
    if (root && root->adManager && root->adManager->zengamenCnt == 0)
        root->adManager->showJishaZengamen();
    if (root && root->soundMaster) root->soundMaster->playSE("se_nabeSlide");
    if (titleMC_) titleMC_->gotoAndPlay(3);
}

void TitleScene::play_loop(rt::Event&) {
    if (onButtonFlg & BTN_START) {
        onButtonFlg = 0;
        if (Main* root = Main::getInstance(); root && root->sceneController) {
            // Set before toScene(), so the value is in place when the change of scene begins.
            if (root->pro) root->pro->setTitleSceneToMainScene(1);
            root->sceneController->toScene(sceneClass<MainScene>());
        }
    }
    onButtonFlg = 0;
}
