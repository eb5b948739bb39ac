#include "scene/MainScene.h"

#include "ads/AdManager.h"
#include "app/Main.h"

MainScene::MainScene() : SceneClip("MainScene") {
    setName(SCENE_NAME);
    setInterstitials(true);
}

void MainScene::_start() {
    SceneClip::_start();
    if (Main* root = Main::getInstance(); root && root->adManager) root->adManager->showFooter();
}
