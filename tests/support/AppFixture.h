#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/Zengamen.h"
#include "app/Loading.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "app/SceneController.h"
#include "runtime/input/PointerInput.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/DeviceProfile.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Lifecycle.h"
#include "runtime/platform/Paths.h"
#include "state/store/MySqlLite.h"
#include "support/FakeServerRun.h"
#include "support/SavedValue.h"
#include "util/Device.h"
#include "util/Log.h"

// Boots the real root on a fresh runtime, on virtual time, with the shipped library and an
// empty storage folder, and steps it the way the headless driver does.
class AppFixture : public ::testing::Test {
  protected:
    static constexpr double kEpochMs = 1'700'000'000'000.0;

    void SetUp() override {
        rt::Clock::useVirtual(kEpochMs);
        rt::Runtime::reset();
        rt::Library::get().clear();
        std::string err;
        ASSERT_TRUE(rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &err)) << err;
        useProfile(rt::DeviceProfile::desktop());
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-app-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        rt::Paths::setStorageDir(folder + "/storage");
        rt::Paths::setInstallDir(folder + "/install");
        std::filesystem::create_directories(folder + "/storage");
        std::filesystem::create_directories(folder + "/install");
        // A packaged install ships the master database, which the phone profiles require.
        rt::Files::writeAll(folder + "/install/pelmoraDB_Master.db", "");
        MySqlLite::resetForTest();
        rt::Lifecycle::reset();
        Log::setQuiet(true);
        Log::setTap([this](const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override {
        relaunch(true);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        rt::Lifecycle::reset();
        Log::setTap(nullptr);
        Log::setQuiet(false);
        useProfile(rt::DeviceProfile::desktop());
    }

    void useProfile(const rt::DeviceProfile& p) {
        rt::DeviceProfile::setCurrent(p);
        Device::resetCache();
        rt::Stage& st = rt::Runtime::get().stage();
        st.fullScreenWidth = p.screenWidth;
        st.fullScreenHeight = p.screenHeight;
    }

    // Ends the run (the root, the runtime and the open store) as a restart of the app does;
    // with `wipe`, the saved files go too (a fresh install).
    void relaunch(bool wipe) {
        root.reset();
        rt::Runtime::reset();
        MySqlLite::resetForTest();
        if (!wipe) return;
        std::error_code ec;
        for (auto& f : std::filesystem::directory_iterator(folder + "/storage", ec))
            std::filesystem::remove_all(f.path(), ec);
    }

    Main* boot() {
        root = rt::make<Main>();
        return root.get();
    }

    // One driver step: a frame's worth of virtual time, then a tick unless the frame rate is 0.
    void step(int n = 1, double frameMs = 0) {
        for (int i = 0; i < n; ++i) {
            int fps = rt::Runtime::get().stage().frameRate();
            double ms = frameMs > 0 ? frameMs : 1000.0 / (fps > 0 ? fps : 30);
            rt::Runtime::get().advanceTime(ms);
            if (rt::Runtime::get().stage().frameRate() > 0) rt::Runtime::get().tick();
        }
    }

    // Steps until the condition holds (at most `limit` steps); the steps taken, or -1.
    template <class F>
    int stepUntil(F done, int limit = 400, double frameMs = 0) {
        for (int i = 1; i <= limit; ++i) {
            step(1, frameMs);
            if (done()) return i;
        }
        return -1;
    }
    // Steps until the controller has started a scene (at most `limit` steps); the steps taken.
    int stepUntilStarted(int limit = 400, double frameMs = 0) {
        return stepUntil([this] { return sc()->getStartScene() != nullptr; }, limit, frameMs);
    }

    void tap(double x, double y) {
        rt::PointerInput::get().press(x, y);
        rt::PointerInput::get().release(x, y);
    }

    // The maker's full-screen ad that the title opens covers it until the host's page is
    // judged or the ad gives up (3 s): awaited as the host answers, and closed with its button
    // when it shows. Without a host it has failed already.
    void passTitleAd() {
        AdManager* a = ad();
        if (!a || !a->isShownJishaZengamen()) return;
        Zengamen* z = a->jishaZengamen();
        ASSERT_TRUE(runUntil(
            [&] { return !a->isShownJishaZengamen() || z->stat == Zengamen::STAT_SHOWN; }));
        if (!a->isShownJishaZengamen()) return;
        auto* frame = z->child<rt::Container>("mc_adFrame");
        rt::DisplayObject* close = frame ? frame->getChildByName("button_close") : nullptr;
        ASSERT_NE(close, nullptr);
        const rt::Rect b = close->getBounds(&rt::Runtime::get().stage());
        rt::PointerInput::get().press(b.x + b.width / 2, b.y + b.height / 2);
        ASSERT_FALSE(a->isShownJishaZengamen()) << "the ad closes as its button goes down";
        rt::PointerInput::get().release(b.x + b.width / 2, b.y + b.height / 2);
    }

    void platformEvent(const std::string& type) {
        rt::Event e(type);
        rt::Runtime::get().stage().dispatchEvent(e);
    }

    // Whole seconds forward on both clocks, running what falls due.
    void advanceClock(double seconds) { rt::Runtime::get().advanceTime(seconds * 1000); }

    SceneController* sc() { return root->controller(); }
    AdManager* ad() { return root->adManager; }
    std::string startedName() {
        rt::DisplayObject* s = sc()->getStartScene();
        return s ? s->name() : "";
    }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The value of a key in the database file, read through a connection of its own: what a
    // flush has written. None when the key has no row. Another database file may be named.
    std::optional<std::string> saved(const std::string& key, std::string file = "") {
        return savedValue(file.empty() ? folder + "/storage/pelmoraDB.db" : file, key);
    }
    long long savedInt(const std::string& key) {
        auto v = saved(key);
        return v ? std::atoll(v->c_str()) : 0;
    }

    std::string folder;
    std::shared_ptr<Main> root;
    std::vector<std::string> lines;
};
