#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/platform/DeviceProfile.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "state/store/MySqlLite.h"

// A fresh storage and install folder per test, the desktop profile, and no store open.
class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-store-XXXXXX").string();
        root = mkdtemp(pattern.data());
        storage = root + "/storage";
        install = root + "/install";
        std::filesystem::create_directories(storage);
        std::filesystem::create_directories(install);
        rt::Paths::setStorageDir(storage);
        rt::Paths::setInstallDir(install);
        rt::DeviceProfile::setCurrent(rt::DeviceProfile::desktop());
        rt::Files::failOperation(0);
        rt::Files::setFreeSpaceForTest(std::nullopt);
        MySqlLite::resetForTest();
        live = storage + "/pelmoraDB.db";
        backup = storage + "/pelmoraDB_BACKUP.db";
    }

    void TearDown() override {
        MySqlLite::resetForTest();
        rt::Files::failOperation(0);
        rt::Files::setFreeSpaceForTest(std::nullopt);
        rt::DeviceProfile::setCurrent(rt::DeviceProfile::desktop());
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    MySqlLite* open() { return MySqlLite::getLocal("pelmora"); }
    // A new run: the store and its database layer end, then the store opens again.
    MySqlLite* restart() {
        MySqlLite::resetForTest();
        return open();
    }
    OneSQL* layer() { return OneSQL::instance(); }

    // Reads one row of the live file through a connection of its own; none when absent.
    std::optional<std::pair<std::string, std::string>> row(const std::string& key,
                                                           const std::string& file = "") {
        sqlite3* db = nullptr;
        std::optional<std::pair<std::string, std::string>> out;
        if (sqlite3_open_v2((file.empty() ? live : file).c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value, type FROM etc_data_pelmora WHERE key = ?", -1,
                               &st, nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (st && sqlite3_step(st) == SQLITE_ROW) {
                auto text = [&](int c) {
                    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    return std::string(p ? p : "", sqlite3_column_bytes(st, c));
                };
                out = std::make_pair(text(0), text(1));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // Changes made through the store's write connection so far.
    int writes() { return sqlite3_total_changes(layer()->connIns.handle()); }

    // Sets a file's modification time relative to now (seconds, may be negative).
    static void age(const std::string& path, int seconds) {
        auto t = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds);
        std::filesystem::last_write_time(path, t);
    }

    std::string root, storage, install, live, backup;
};
