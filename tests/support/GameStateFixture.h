#pragma once

#include <memory>
#include <vector>

#include "clips/LevelHyouji.h"
#include "clips/Tenpura.h"
#include "runtime/loop/Clock.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/AppFixture.h"

// The real root booted on a fresh storage folder (its start-up builds the game state), with
// helpers for the game state: a restart that keeps the saved files, pieces in the pot and the
// suspend clocks.
class GameStateFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        boot();
    }

    StatusManager& state() { return *root->pro->statusManager; }
    Pro& pro() { return *root->pro; }
    BaseSharedObject& store() { return *root->so; }

    // A new run on the same saved files.
    StatusManager& restart() {
        relaunch(false);
        boot();
        return state();
    }

    // A live piece of that level in a pot slot.
    Tenpura& putPiece(int slot, int level, double x = 0, double y = 0) {
        auto t = rt::make<Tenpura>();
        t->level = level;
        t->setX(x);
        t->setY(y);
        state().tenpuraVec[slot] = t;
        state().tenpuraLevelHyoujiVec[slot] = rt::make<LevelHyouji>();
        return *t;
    }

    // The suspend clock under key, set that many seconds before now.
    void awayFor(const std::string& key, double seconds) {
        store().data[key] = rt::Clock::wallMs() - seconds * 1000;
    }
};

// A game state that records the notice strips it asks for, in order.
class NoticeRecordingState : public StatusManager {
  public:
    using StatusManager::StatusManager;
    std::vector<int> notices;

  protected:
    void jissekiNotice(int no) override { notices.push_back(no); }
};
