#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

// The value of a key in a save database file of the game, read through a connection of its
// own: what a flush has written. None when the key has no row (or the file is no database).
inline std::optional<std::string> savedValue(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM etc_data_pelmora WHERE key = ?", -1, &st,
                           nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (st && sqlite3_step(st) == SQLITE_ROW) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = p ? p : "";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Writes one value over a key that a save of the game holds already, as an earlier save would
// have left it; false when the file or the key is not there.
inline bool setSavedValue(const std::string& file, const std::string& key,
                          const std::string& value) {
    sqlite3* db = nullptr;
    bool done = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE etc_data_pelmora SET value = ? WHERE key = ?", -1, &st,
                           nullptr);
        sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        done = st && sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return done;
}
