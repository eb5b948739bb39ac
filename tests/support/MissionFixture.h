#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "clips/GohoubiKakuninEnsyutsu.h"
#include "clips/MissionBoard.h"
#include "clips/MissionHata.h"
#include "clips/MissionSushiMC.h"
#include "clips/Tenpura.h"
#include "scene/MainScene.h"
#include "screens/GohoubiUsePop.h"
#include "state/StatusManager.h"
#include "support/MainSceneFixture.h"
#include "support/StageWalk.h"

// The real game with a mission under way: the state set at record 6, saved, and the game
// started again from that save, so the scene builds the board from the store as a player's
// next start does.
class MissionFixture : public MainSceneFixture {
  protected:
    using SM = StatusManager;

    // Sets the state (record 6, the opening seen, an empty pot), lets `setup` add to it, saves
    // and starts the game again from the save. `plates` are the levels standing in a board's
    // places in the save ("missionAmiTenpuraLevels"), written into the saved store: a save
    // takes them from the board on screen.
    void startFrom(const std::function<void(SM&)>& setup,
                   const std::vector<std::pair<std::string, std::vector<int>>>& plates = {}) {
        for (int i = 0; i < SM::TENPURA_MAX; ++i) dropSlot(i);
        SM& s = *sm();
        s.tenpuraMaxLevel = 6;
        s.tutorialFlg |= SM::TUTORIAL_OPENING | SM::TUTORIAL_MISSION;
        if (setup) setup(s);
        platformEvent(rt::Event::DEACTIVATE);
        step(2);
        for (const auto& [key, levels] : plates) seedKey(key, levels);
        relaunch(false);
        enterGame();
    }

    // Writes a list of whole numbers into the saved store, as a save holds it.
    void seedKey(const std::string& key, const std::vector<int>& values) {
        std::string text;
        for (int v : values) text += std::to_string(v) + "\n";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder + "/storage/pelmoraDB.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE etc_data_pelmora SET value = ? WHERE key = ?", -1, &st,
                           nullptr);
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(db), 1) << key;
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // Suspends (which saves), ends the run and starts again from the same storage folder.
    void restart() {
        platformEvent(rt::Event::DEACTIVATE);
        step(2);
        relaunch(false);
        enterGame();
    }

    // Steps until the condition holds (at most `limit` steps); the steps taken, or -1.
    template <class F>
    int stepUntil(F done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }

    std::vector<Tenpura*> slots() {
        MissionBoard* b = scene()->missionBoard();
        return b ? b->slotPieces() : std::vector<Tenpura*>{};
    }
    static rt::Point stagePoint(const rt::DisplayObject* o) { return o->localToGlobal({0, 0}); }

    // A pot piece of `level` placed idle on the put ring (a different place each call), then
    // dragged so that the held copy stands over `to`.
    Tenpura* dropOn(int level, rt::Point to) {
        static const rt::Point ring[] = {{320, 330}, {520, 480}, {500, 700},
                                         {140, 700}, {120, 470}, {320, 780}};
        const rt::Point at = ring[drops_++ % 6];
        const int slot = scene()->addTenpura(level, &at);
        EXPECT_NE(slot, MainScene::NO_SLOT);
        if (slot == MainScene::NO_SLOT) return nullptr;
        Tenpura* piece = sm()->tenpuraVec[slot].get();
        dragPiece(*piece, to);
        return piece;
    }
    // Drops a piece of `level` on slot i of the board.
    void fillSlot(int i, int level) { dropOn(level, stagePoint(slots().at(i))); }

    // One chain reaction of len(levels) - 1 merges: the pot emptied, a column of pieces each in
    // the chain box of the one before, and a piece dropped on the first; waits for the pot to
    // settle.
    void chain(const std::vector<int>& levels) {
        MainScene* s = scene();
        for (int i = 0; i < SM::TENPURA_MAX; ++i) dropSlot(i);
        std::vector<Tenpura*> pieces;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const rt::Point at{120, 380 + 90.0 * static_cast<double>(k)};
            const int slot = s->addTenpura(levels[k], &at);
            pieces.push_back(sm()->tenpuraVec[slot].get());
        }
        dropOn(levels[0], stagePoint(pieces[0]));
        ASSERT_GT(stepUntil([&] {
                      for (auto& p : sm()->tenpuraVec)
                          if (p && p->getStateFlg() != PieceState::Idle) return false;
                      return true;
                  }),
                  0);
        step(2);
    }

    // Waits for the board to come in (its slots or its sign standing still).
    void waitForBoard() { step(60); }

    // Waits for the clear, taps the reward confirmation's button and the reward popup's use
    // button: the boost of the cleared mission starts.
    void takeReward() {
        MainScene* s = scene();
        ASSERT_GT(stepUntil([&] {
                      return s->gohoubiKakuninEnsyutsu &&
                             s->gohoubiKakuninEnsyutsu->currentFrame() == 72;
                  }),
                  0);
        stagewalk::tap(stagewalk::find(s->gohoubiKakuninEnsyutsu.get(), "closeButton"));
        ASSERT_GT(stepUntil([&] {
                      return s->popups().get<GohoubiUsePop>() &&
                             s->popups().get<GohoubiUsePop>()->currentFrame() == 11;
                  }),
                  0);
        stagewalk::tap(stagewalk::find(s->popups().get<GohoubiUsePop>(), "mc/useButton"));
        step(2);
    }

    int setsLeftOnFlag() {
        MissionHata* flag = scene()->missionHata.get();
        auto* digits = flag && flag->mc ? flag->mc->child<rt::Clip>("suuji") : nullptr;
        return digits ? digits->currentFrame() - 1 : -1;
    }

  private:
    int drops_ = 0;
};
