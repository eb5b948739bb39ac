/*
 * Wraps a SQLite handle, its cached statements and its last error. open proves the file readable
 * by running queries on it, run prepares, binds, steps and finalizes one statement per call, and
 * prepareCached keeps statements until close. Failures go through noteError, which has to run
 * while the connection still holds the failure's details.
 */
#include "state/store/SqlConnection.h"

bool SqlConnection::open(const std::string& path, int flags, bool fullCheck) {
    close();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // Stored before the result check, because SQLite usually hands out a handle even when opening
    // fails: noteError reads the details from it and close releases it.
    db_ = db;
    if (rc != SQLITE_OK) {
        noteError(rc);
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    std::vector<SqlRow> rows;
    bool ok = run("SELECT count(*) FROM sqlite_master", {}, &rows);
    if (ok && fullCheck) {
        rows.clear();
        ok = run("PRAGMA quick_check", {}, &rows);
        // A sound database answers quick_check with the single row "ok". Problems arrive as
        // ordinary rows of a successful query, so the error has to be recorded by hand.
        if (ok && (rows.size() != 1 || rows[0].begin()->second.toText() != "ok")) {
            noteError(SQLITE_CORRUPT);
            ok = false;
        }
    }
    if (!ok) {
        SqlError kept = error_;
        close();
        error_ = kept;
        return false;
    }
    return true;
}

void SqlConnection::close() {
    // Statements are finalized before their connection closes. Pointers obtained from
    // prepareCached are dangling afterwards.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* SqlConnection::prepareCached(const std::string& sql) {
    if (!db_) return nullptr;
    // The statement comes back as its last user left it; nothing is reset or unbound here.
    if (auto it = cache_.find(sql); it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        noteError(rc);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    cache_[sql] = stmt;
    return stmt;
}

bool SqlConnection::run(const std::string& sql, const std::vector<Value>& params,
                        std::vector<SqlRow>* rows) {
    if (!db_) {
        noteError(SQLITE_MISUSE);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        noteError(rc);
        sqlite3_finalize(stmt);
        return false;
    }
    // SQLite counts parameters from 1, so params[0] goes to index 1. A failed bind ends this loop,
    // skips the stepping loop and lands in the failure branch below.
    for (std::size_t i = 0; i < params.size() && rc == SQLITE_OK; ++i)
        rc = bind(stmt, static_cast<int>(i + 1), params[i]);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) break;
        // Without a row target the statement is still stepped to its end, so all its effects take
        // place.
        if (!rows) continue;
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const char* name = sqlite3_column_name(stmt, c);
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    row[name] = Value::null();
                    break;
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    // Integers are read as doubles too, which is exact up to 2^53.
                    row[name] = Value(sqlite3_column_double(stmt, c));
                    break;
                default: {
                    // The text is fetched before its byte count, because fetching may convert the
                    // column and change its size.
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row[name] = Value(std::string(
                        text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
        }
        rows->push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        noteError(rc);
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    return true;
}

bool SqlConnection::exec(const char* sql) {
    if (!db_) {
        noteError(SQLITE_MISUSE);
        return false;
    }
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        noteError(rc);
        return false;
    }
    return true;
}

int SqlConnection::bind(sqlite3_stmt* stmt, int index, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null:
            return sqlite3_bind_null(stmt, index);
        case Value::Kind::Boolean:
            return sqlite3_bind_int(stmt, index, value.boolean() ? 1 : 0);
        case Value::Kind::Number:
            return sqlite3_bind_double(stmt, index, value.number());
        default: {
            const std::string text = value.toText();
            // SQLITE_TRANSIENT makes SQLite copy the bytes; the local text is gone when this
            // method returns.
            return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
    }
}

void SqlConnection::noteError(int code) {
    // The connection's extended code refines the primary one when it describes the same failure.
    const int extended = db_ ? sqlite3_extended_errcode(db_) : SQLITE_OK;
    // The low byte of an extended code is its primary code: 266 & 0xff is 10, so a failure noted
    // as 10 is refined to 266. If the bytes differ, the connection's text belongs to another call
    // and the standard text is used.
    const bool same = (extended & 0xff) == (code & 0xff);
    error_.code = same ? extended : code;
    error_.message = sqlite3_errstr(error_.code);
    error_.description = (db_ && same) ? sqlite3_errmsg(db_) : error_.message;
}
