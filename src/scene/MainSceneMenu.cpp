// The menu's way to the log scene and the store-review prompt's opening.
#include "app/SceneClass.h"
#include "scene/LogScene.h"
#include "scene/MainScene.h"
#include "screens/ReviewPop1.h"
#include "ui/GameServices.h"

void MainScene::toLogScene() {
    if (main_ && main_->sceneController) main_->sceneController->toScene(sceneClass<LogScene>());
}

void MainScene::openReviewPop1() {
    popups_.open<ReviewPop1>();
}
