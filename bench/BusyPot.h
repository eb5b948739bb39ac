#pragma once

// The main scene with a full pot kept in its busiest state, booted from a fresh storage folder
// on virtual time: the game that the frame and memory benchmarks step.

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/SceneController.h"
#include "clips/Tenpura.h"
#include "clips/Zadizozir.h"
#include "runtime/display/DesignStage.h"
#include "runtime/input/PointerInput.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Random.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Renderer.h"
#include "scene/MainScene.h"
#include "screens/GachaPop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/store/MySqlLite.h"
#include "util/Log.h"

namespace bench {
inline constexpr double FRAME_MS = 1000.0 / 30;

// The CPU time of this thread: what a frame costs, however busy the (shared) machine is.
inline double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct BusyPot {
    std::shared_ptr<Main> root;
    MainScene* scene = nullptr;
    StatusManager* sm = nullptr;
    std::string folder;
    rt::BitmapData target{rt::DesignStage::WIDTH, rt::DesignStage::HEIGHT, false, 0};
    bool records = true;
    // Pieces at this level start again from 1 (all the way up by default).
    int levelCap = StatusManager::TENPURA_LEVEL_MAX - 1;
    // With `toys` (set before boot), the rest of the scene is busy as well: the VadAde ticket
    // fires into the pot that the auto-merge light keeps emptying, a mission board stands, the
    // radish takes one piece after another while the oil runs, and the slot popup is open.
    bool toys = false;
    // Pieces put in the pot at boot.
    int pieces = StatusManager::TENPURA_MAX;

    void step() {
        rt::Runtime::get().advanceTime(FRAME_MS);
        rt::Runtime::get().tick();
    }

    bool boot() {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        rt::Library::get().clear();
        std::string err;
        if (!rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &err)) return false;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        rt::Paths::setStorageDir(folder);
        rt::Paths::setInstallDir(folder);
        MySqlLite::resetForTest();
        Log::setQuiet(true);
        rt::seedRandom(5);
        root = rt::make<Main>();
        for (int i = 0; i < 400 && !root->controller()->getStartScene(); ++i) step();
        // The start button, pressed now and then until the pot opens (a first press during
        // the title's intro only skips it).
        for (int i = 0; i < 600; ++i) {
            if (i % 30 == 0) {
                rt::PointerInput::get().press(320, 820);
                rt::PointerInput::get().release(320, 820);
            }
            step();
            scene = dynamic_cast<MainScene*>(root->controller()->getStartScene());
            if (scene) break;
        }
        if (!scene) return false;
        for (int i = 0; i < 30; ++i) step();
        sm = root->pro->statusManager.get();
        for (int i = 0; i < pieces; ++i) {
            rt::Point p{320 + 190 * std::cos(i * 0.25), 554 + 190 * std::sin(i * 0.25)};
            scene->addTenpura(1 + i % 8, &p);
        }
        return !toys || addToys();
    }

    bool addToys() {
        scene->missionStart();
        sm->itemVec[StatusManager::ITEM_TYPE_AGE_AGE_TICKET] = 1;
        if (!scene->useItem(StatusManager::ITEM_TYPE_AGE_AGE_TICKET)) return false;
        sm->oilTime = StatusManager::OIL_TIME_MAX;
        if (!scene->popups().open<GachaPop>()) return false;
        return scene->missionBoard() && scene->zadizozir;
    }

    // Keeps every piece busy: idle ones scatter again, a few merge (orbs and combos follow),
    // and one chain flight is set up whenever none runs.
    void keepBusy() {
        if (!records) sm->tenpuraMaxLevel = StatusManager::TENPURA_LEVEL_MAX;
        int merging = 0;
        bool chain = false;
        for (auto& p : sm->tenpuraVec) {
            if (!p) continue;
            const PieceState s = p->getStateFlg();
            if (s >= PieceState::MergeSwirl && s <= PieceState::ChainCheck) ++merging;
            if (s == PieceState::ChainFlight || s == PieceState::ChainMerge) chain = true;
        }
        for (auto& p : sm->tenpuraVec) {
            if (!p || p->getStateFlg() != PieceState::Idle) continue;
            if (p->level >= levelCap) p->level = 1;
            if (merging < 3) {
                p->mergeStart();
                ++merging;
            } else {
                p->setPoint(scene->getTenpuraPutPoint(), 2);
            }
        }
        if (!chain) {
            // A piece that just merged next to an equal idle one chains to it.
            for (auto& p : sm->tenpuraVec)
                if (p && p->getStateFlg() == PieceState::Scatter) {
                    p->setStateFlg(PieceState::Idle);
                    p->setXY(320 + 200, 554);
                    break;
                }
        }
        // Chains take pieces out; the pot is kept full with pieces scattering in (with the toys
        // all but the last place, which the VadAde ticket fills).
        const int full = StatusManager::TENPURA_MAX - (toys ? 1 : 0);
        for (int i = scene->getTenpuraNum(); i < full; ++i) {
            rt::Point p{320, 554};
            scene->addTenpura(1 + i % 8, &p, true);
        }
        sm->money = 1e9;
        if (toys) {
            // The ticket and the oil never run out, the radish is never idle for long, and the
            // auto-merge light, lit again as soon as it is out, takes pairs out of the pot.
            sm->vadAdeTicketTime = StatusManager::VADADE_TICKET_TIME_MAX;
            sm->oilTime = StatusManager::OIL_TIME_MAX;
            if (scene->zadizozir->isIdle()) scene->zadizozir->gomi(1 + sm->gomiNum % 8);
            if (scene->autoMergeEvent == 0 && !scene->tenpuraAutoMergeMC) scene->autoMerge();
        }
    }

    void hud() {
        scene->headerUpdate();
        scene->footerUpdate();
        scene->buttonUpdate();
        scene->nabeCapacityFukidashiUpdate();
        scene->tenpuraStockUpdate();
    }

    ~BusyPot() {
        root.reset();
        rt::Runtime::reset();
        MySqlLite::resetForTest();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace bench
