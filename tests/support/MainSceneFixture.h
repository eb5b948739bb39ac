#pragma once

#include "clips/Tenpura.h"
#include "clips/TutorialMessage.h"
#include "runtime/loop/Random.h"
#include "scene/ComboFukidashi.h"
#include "scene/MainScene.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/AppFixture.h"
#include "support/FakeAdHost.h"
#include "support/PieceStatePrinter.h"
#include "support/StageWalk.h"

// The real game from an empty storage folder, seeded, taken from the title into the pot. The
// game starts with the tutorial scripts of `tutorialsSeen` done (their bits set before the pot
// is built): by default all of them, so a test plays without the story's overlays; a derived
// fixture sets it before SetUp (0 for a new player, who starts with the opening).
class MainSceneFixture : public AppFixture {
  protected:
    int tutorialsSeen = StatusManager::TUTORIAL_ALL_END;

    void SetUp() override {
        AppFixture::SetUp();
        rt::seedRandom(7);
        enterGame();
    }

    // Boots (unless running), waits for the title, presses start and waits for the pot.
    void enterGame() {
        if (!root) boot();
        ASSERT_GT(stepUntilStarted(), 0);
        ASSERT_EQ(startedName(), "TitleScene");
        sm()->tutorialFlg |= tutorialsSeen;
        step(60);
        passTitleAd();
        tap(320, 820);  // the first press skips the intro ...
        step(2);
        tap(320, 820);  // ... the next one starts
        for (int i = 0; i < 400 && startedName() != MainScene::SCENE_NAME; ++i) step();
        ASSERT_EQ(startedName(), MainScene::SCENE_NAME);
        step(30);  // the curtain opens
    }

    // The game again from an empty folder on the iOS profile, the app API host naming the
    // running version as under store review: the run is in review mode. The host must have
    // been made before (it is the game's host setting from then on).
    void enterGameInReviewMode(FakeAdHost& host) {
        relaunch(true);
        host.server.setAnswer(FakeServer::GET_SHINSEI, "sinsei_v_no=" + MainShori::vNo);
        useProfile(rt::DeviceProfile::ios());
        enterGame();
        ASSERT_TRUE(runUntil([&] { return root->adManager->isSinsaMode(); }));
    }

    MainScene* scene() { return dynamic_cast<MainScene*>(sc()->getStartScene()); }
    StatusManager* sm() { return root->pro->statusManager.get(); }

    // Fires one piece from the dish and steps until it is idle in the pot.
    Tenpura* fire() {
        const int before = scene()->getTenpuraNum();
        tap(320, 924);
        step(2);
        EXPECT_EQ(scene()->getTenpuraNum(), before + 1);
        Tenpura* newest = nullptr;
        for (auto& p : sm()->tenpuraVec)
            if (p && p->getStateFlg() != PieceState::Idle) newest = p.get();
        for (int i = 0; i < 120 && newest && newest->getStateFlg() != PieceState::Idle; ++i) step();
        return newest;
    }

    // Empties the pot and puts idle pieces of the given levels at the given points.
    std::vector<Tenpura*> place(std::initializer_list<std::pair<int, rt::Point>> pieces) {
        for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) dropSlot(i);
        std::vector<Tenpura*> out;
        for (const auto& [level, point] : pieces) {
            const int slot = scene()->addTenpura(level, &point);
            EXPECT_NE(slot, MainScene::NO_SLOT);
            out.push_back(sm()->tenpuraVec[slot].get());
        }
        return out;
    }

    void dropSlot(int i) {
        auto& p = sm()->tenpuraVec[i];
        if (!p) return;
        if (p->parent()) p->parent()->removeChild(p.get());
        p.reset();
    }

    // A finger drag from a piece's centre to a point, the copy standing 25 above the finger.
    void dragPiece(const Tenpura& piece, rt::Point to, int frames = 6) {
        auto& in = rt::PointerInput::get();
        const rt::Point from = piece.localToGlobal({0, 0});
        in.press(from.x, from.y);
        step();
        for (int i = 1; i <= frames; ++i) {
            in.move(from.x + (to.x - from.x) * i / frames,
                    from.y + (to.y + 25 - from.y) * i / frames);
            step();
        }
        in.release(to.x, to.y + 25);
        step();
    }

    // A player's tap on the tutorial's message window, once its next mark lets a tap move the
    // script on; false when no such window comes.
    bool tapTutorial(int limit = 400) {
        auto ready = [this] {
            MainScene* s = scene();
            return s && s->tutorialMessage && s->tutorialMessage->getNextOK();
        };
        if (!ready() && stepUntil(ready, limit) < 0) return false;
        stagewalk::tap(scene()->tutorialMessage->mc);
        step();
        return true;
    }

    int levelCount(int level) {
        int n = 0;
        for (auto& p : sm()->tenpuraVec)
            if (p && p->level == level) ++n;
        return n;
    }
};
