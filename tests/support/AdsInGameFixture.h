#pragma once

#include <cstdlib>
#include <string>

#include "ads/korvell/max/stub/MaxStub.h"
#include "runtime/backend/StageImage.h"
#include "runtime/display/BitmapData.h"
#include "scene/MainScene.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/AdsAppFixture.h"

// The game in its pot on the desktop profile, the SDK started through the opt-in on leaving the
// title: the desktop stub's ads, the facade and the scene as a player meets them.
class AdsInGameFixture : public AdsAppFixture {
  protected:
    void SetUp() override {
        AdsAppFixture::SetUp();
        enterGame();
    }
    // Boots and plays from the title into the pot; the stub is there once it returns.
    void enterGame() {
        boot();
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        ASSERT_GT(stepUntilStarted(), 0);
        // A game past the story: the opening would keep the footer banner away.
        root->pro->statusManager->tutorialFlg |= StatusManager::TUTORIAL_ALL_END;
        step(60);
        passTitleAd();
        tap(320, 820);  // the first press skips the intro, the next one starts
        step(2);
        tap(320, 820);
        for (int i = 0; i < 400 && startedName() != MainScene::SCENE_NAME; ++i) step();
        ASSERT_EQ(startedName(), MainScene::SCENE_NAME);
        step(30);
        ASSERT_TRUE(ad()->maxAd()->isInitializedSDK());
        stub = FakeAdHost::stub();
    }
    // The stage as the window shows it, kept as $PELMORA_ART_SHOTS/<name>.png when that is set.
    rt::BitmapDataPtr shoot(const std::string& name) {
        auto image = rt::StageImage::render(rt::Runtime::get().stage(), 640, 1120);
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS")) {
            EXPECT_TRUE(image->savePng(std::string(dir) + "/" + name + ".png"));
        }
        return image;
    }
    // A tap at the centre of a display object.
    void press(rt::DisplayObject* button) {
        rt::Rect b = button->getBounds(button);
        rt::Point p = button->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        tap(p.x, p.y);
    }
    MainScene* scene() { return dynamic_cast<MainScene*>(sc()->getStartScene()); }
    MaxStub* stub = nullptr;
};
