#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "support/PastTutorials.h"
#include "support/ProgramProcess.h"
#include "support/SavedValue.h"

namespace fs = std::filesystem;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file and folder under dir with its kind, mode, size, time and bytes: two equal
// snapshots mean nothing below dir was made, changed or removed.
inline std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0) continue;
        std::string entry = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                            std::to_string(st.st_mtim.tv_sec) + "." +
                            std::to_string(st.st_mtim.tv_nsec);
        if (S_ISREG(st.st_mode))
            entry += " " + std::to_string(std::hash<std::string>{}(readFile(e.path())));
        out[fs::relative(e.path(), dir).string()] = entry;
    }
    return out;
}

// The number of pieces in the saved pot.
inline int savedPieces(const std::string& file) {
    std::istringstream in(savedValue(file, "tenpuraLevels").value_or(""));
    int n = 0;
    for (std::string level; std::getline(in, level);) n += !level.empty() && level != "0";
    return n;
}

// A scratch folder for runs of the real program, and what they leave behind.
class DesktopFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pelmora-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // A read-only install is made writable again to be removed.
        for (auto& e : fs::recursive_directory_iterator(folder, ec))
            if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }

    // A headless play: the title's start button, then `shots` pieces fired into the pot.
    std::string playScript(int shots) {
        std::string text = "70 tap 320 820\n72 tap 320 820\n";
        for (int i = 0; i < shots; ++i) text += std::to_string(160 + 15 * i) + " tap 320 924\n";
        text += std::to_string(180 + 15 * shots) + " quit\n";
        const std::string path = folder + "/play" + std::to_string(shots) + ".script";
        writeFile(path, text);
        return path;
    }

    // A save folder past the tutorials with a played game in it: `shots` pieces in the pot.
    ::testing::AssertionResult seedPlayedSave(const std::string& save, int shots = 3) {
        if (!seedPastTutorials(save)) return ::testing::AssertionFailure() << "no seeded save";
        ProgramProcess seed({"--headless", "--storage", save, "--script", playScript(shots)});
        if (seed.run() != 0) return ::testing::AssertionFailure() << seed.err();
        const int pieces = savedPieces(save + "/pelmoraDB.db");
        if (pieces != shots)
            return ::testing::AssertionFailure() << pieces << " pieces saved, not " << shots;
        return ::testing::AssertionSuccess();
    }

    static bool waitFor(const std::function<bool()>& done, int ms = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The display of the test script (xvfb); window tests need a real one.
    static bool haveDisplay() {
        const char* d = std::getenv("DISPLAY");
        return d && *d;
    }

    std::string folder;
};
