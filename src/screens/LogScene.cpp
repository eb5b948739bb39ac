/*
 * Turns interstitials off at construction and closes the ad footer on starting, if an ad manager
 * exists.
 */
#include "screens/LogScene.h"

#include "ads/AdManager.h"
#include "app/Main.h"

LogScene::LogScene() : SceneClip("LogScene") {
    setName(SCENE_NAME);
    setInterstitials(false);
}

void LogScene::_start() {
    SceneClip::_start();
    if (Main* root = Main::getInstance(); root && root->adManager) root->adManager->closeFooter();
}
