#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/PastTutorials.h"
#include "support/ProgramRun.h"

// Plays through the real `pelmora`: a temporary folder per test with storage folders in it,
// headless runs on a fixed clock and seed, and the saved store read back with sqlite3.
class ProgramFixture : public ::testing::Test {
  protected:
    using Rows = std::map<std::string, std::string>;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-program-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string storage(const std::string& name = "s") const { return folder + "/" + name; }
    std::string live(const std::string& name = "s") const {
        return storage(name) + "/pelmoraDB.db";
    }
    std::string backup(const std::string& name = "s") const {
        return storage(name) + "/pelmoraDB_BACKUP.db";
    }

    // One headless run on a storage folder, with the script's lines; extra arguments follow.
    ProgramRun play(const std::vector<std::string>& script, const std::string& name = "s",
                    std::vector<std::string> extra = {}, const std::string& killAtLine = "") {
        const std::string file =
            ProgramRun::writeScript(folder + "/script" + std::to_string(++runs_) + ".txt", script);
        std::vector<std::string> args{"--headless",    "--storage", storage(name),
                                      "--script",      file,        "--clock",
                                      "1700000000000", "--seed",    "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return ProgramRun::run(args, killAtLine);
    }

    // A storage folder whose saved game has seen the tutorial scripts of `tutorialFlg` (by
    // default all eleven), so that a play from it enters the pot ready to play.
    void pastTutorials(const std::string& name = "s",
                       int tutorialFlg = StatusManager::TUTORIAL_ALL_END) {
        ASSERT_TRUE(seedPastTutorials(storage(name), tutorialFlg));
    }

    // From the title into the pot (the first press skips the intro, the next one starts),
    // then taps on the dish, 30 frames apart: one launch each. From an empty store the game
    // starts with the opening tutorial; pastTutorials() first starts it past the story.
    static std::vector<std::string> launches(int taps) {
        std::vector<std::string> s{"70 tap 320 820", "72 tap 320 820"};
        for (int i = 0; i < taps; ++i) s.push_back(std::to_string(200 + 30 * i) + " tap 320 924");
        return s;
    }

    static nlohmann::json dump(const std::string& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }
    // The dumped object whose path ends with suffix (a pointer into `d`).
    static const nlohmann::json* object(const nlohmann::json& d, const std::string& suffix) {
        if (!d.is_object()) return nullptr;
        for (const auto& o : d["objects"]) {
            const std::string path = o["path"];
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return &o;
        }
        return nullptr;
    }
    // The pieces shown in the pot of a dump, in its order.
    static std::vector<nlohmann::json> potPieces(const nlohmann::json& d) {
        std::vector<nlohmann::json> out;
        if (!d.is_object()) return out;
        for (const auto& o : d["objects"])
            if (o.value("class", "") == "Tenpura" &&
                o["path"].get<std::string>().rfind("#0/MainScene/#", 0) == 0 &&
                o["shown"].get<bool>())
                out.push_back(o);
        return out;
    }
    // "drag ..." from one dumped piece onto another at that frame: the held copy stands 25
    // above the finger, so the finger ends below the other piece.
    static std::string dragOnto(int frame, const nlohmann::json& from, const nlohmann::json& to) {
        auto centre = [](const nlohmann::json& o, double dy) {
            const auto& b = o["bounds"];
            return std::to_string(
                       static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2)) +
                   " " +
                   std::to_string(
                       static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2 + dy));
        };
        return std::to_string(frame) + " drag " + centre(from, 0) + " " + centre(to, 25) + " 8";
    }
    // "tap X Y" at the centre of a dumped object's stage bounds, at that frame: a script
    // tapping a control found by name.
    static std::string tapOn(int frame, const nlohmann::json& o) {
        const auto& b = o["bounds"];
        const int x = static_cast<int>(b["x"].get<double>() + b["width"].get<double>() / 2);
        const int y = static_cast<int>(b["y"].get<double>() + b["height"].get<double>() / 2);
        return std::to_string(frame) + " tap " + std::to_string(x) + " " + std::to_string(y);
    }

    // Every key and value of a database file's store table; empty when it cannot be read.
    static Rows rowsOf(const std::string& file) {
        Rows rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM etc_data_pelmora", -1, &st,
                                   nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) {
                    auto text = [&](int c) {
                        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                        return std::string(p ? p : "");
                    };
                    rows[text(0)] = text(1);
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }

    // Writes one saved value into a storage folder's live file, as an earlier save would hold
    // it; the key must be there already.
    static void seed(const std::string& liveFile, const std::string& key,
                     const std::string& value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(liveFile.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE etc_data_pelmora SET value = ? WHERE key = ?", -1, &st,
                           nullptr);
        sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(db), 1) << key;
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    std::string folder;

  private:
    int runs_ = 0;
};
