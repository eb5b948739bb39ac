/*
 * Takes a database file that arrived from another device through a chain of checks, from cheap to
 * costly, and turns it into plain rows that can be written out as a new database. The rows
 * gathered by check stay in the object for writeTo, so check must succeed first; a refusal empties
 * them and leaves its reason in error. DefensiveReader does the reading and closes the file when
 * check returns.
 */
#include "state/store/ImportedSave.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <set>

#include "runtime/platform/Files.h"

namespace {
// A read-only connection that trusts nothing in the file: no triggers, views or schema
// functions run, and the database cannot be written or attached to others.
class DefensiveReader {
  public:
    // A failed open can still hand back a handle, so it is closed and db_ returns to null, which
    // is what ok tests. The settings come before the first query so that they govern the reading
    // of the schema too.
    explicit DefensiveReader(const std::string& path) {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            close();
            return;
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, static_cast<int>(ImportedSave::MAX_BYTES));
        exec("PRAGMA cell_size_check = ON");
        exec("PRAGMA mmap_size = 0");
    }
    ~DefensiveReader() { close(); }
    bool ok() const { return db_ != nullptr; }

    // Every row of a query, each cell as text (null as the empty text, marked in nulls).
    bool query(const char* sql, std::vector<std::vector<std::string>>& out,
               std::vector<std::vector<bool>>* nulls = nullptr,
               const std::vector<std::string>& params = {}) {
        // Rows are appended to out, so a caller that reuses a vector clears it first.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<std::string> row;
            std::vector<bool> rowNulls;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // The byte count sets the length, not a terminator, so text with a zero byte
                // inside comes through whole. A null cell gives no pointer and becomes empty text;
                // only nulls tells it from a real empty text.
                row.emplace_back(p ? std::string(p, sqlite3_column_bytes(st, c)) : "");
                rowNulls.push_back(sqlite3_column_type(st, c) == SQLITE_NULL);
            }
            out.push_back(std::move(row));
            if (nulls) nulls->push_back(std::move(rowNulls));
        }
        sqlite3_finalize(st);
        // The loop ends on an error as well as after the last row; only SQLITE_DONE means the
        // result is complete. On false, out may hold part of the rows.
        return rc == SQLITE_DONE;
    }

  private:
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    sqlite3* db_ = nullptr;
};

// The file begins as an SQLite database in rollback-journal mode: a WAL file would need its
// side files, which a download never brings.
bool plainHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[20] = {};
    if (!in.read(head, sizeof head)) return false;
    // Bytes 18 and 19 hold the write and read versions of the file format: 1 is rollback journal,
    // 2 is WAL. A file shorter than 20 bytes has already failed the read above.
    return std::memcmp(head, "SQLite format 3\0", 16) == 0 && head[18] == 1 && head[19] == 1;
}
}  // namespace

bool ImportedSave::isTypeCode(const std::string& code) {
    static const std::set<std::string> codes = {"P",  "A",   "AA",   "VI",  "VUI", "VN", "VS",
                                                "VB", "VVI", "VVUI", "VVN", "VVS", "VVB"};
    return codes.count(code) != 0;
}

bool ImportedSave::check(const std::string& path, const std::string& tableName,
                         const std::string& savekey, const std::string& randId) {
    rows.clear();
    error.clear();
    auto refuse = [this](const std::string& why) {
        rows.clear();
        error = why;
        return false;
    };
    auto size = rt::Files::size(path);
    if (!size || *size == 0) return refuse("the file is empty or missing");
    if (*size > MAX_BYTES) return refuse("the file is too large");
    if (!plainHeader(path)) return refuse("not a database file");

    DefensiveReader db(path);
    if (!db.ok()) return refuse("the database does not open");

    std::vector<std::vector<std::string>> r;
    if (!db.query("PRAGMA integrity_check", r) || r.size() != 1 || r[0].size() != 1 ||
        r[0][0] != "ok")
        return refuse("the integrity check fails");

    r.clear();
    if (!db.query("SELECT type, name, tbl_name FROM sqlite_schema", r))
        return refuse("the schema cannot be read");
    // SQLite makes this index itself for a text primary key: for a table named abc it is
    // sqlite_autoindex_abc_1. It is the one object allowed beside the table, and a file without it
    // passes too.
    const std::string autoIndex = "sqlite_autoindex_" + tableName + "_1";
    int tables = 0;
    for (const auto& s : r) {
        if (s[0] == "table" && s[1] == tableName)
            ++tables;
        else if (!(s[0] == "index" && s[1] == autoIndex && s[2] == tableName))
            return refuse("unexpected " + s[0] + " in the schema");
    }
    if (tables != 1) return refuse("the save table is missing");

    r.clear();
    // The table name is joined into the SQL, so it has to be a plain identifier; the store builds
    // it from a prefix that getLocal has checked. The columns must also stand in the order key,
    // value, type.
    const std::string info = "SELECT name FROM pragma_table_info('" + tableName + "')";
    if (!db.query(info.c_str(), r) || r.size() != 3 || r[0][0] != "key" || r[1][0] != "value" ||
        r[2][0] != "type")
        return refuse("the save table has other columns");

    r.clear();
    std::vector<std::vector<bool>> nulls;
    const std::string select =
        "SELECT key, value, type, typeof(key), typeof(value), "
        "typeof(type) FROM " +
        tableName;
    if (!db.query(select.c_str(), r, &nulls)) return refuse("the rows cannot be read");
    std::set<std::string> keys;
    std::string foundKey, foundId;
    bool hasKey = false, hasId = false;
    for (size_t i = 0; i < r.size(); ++i) {
        const auto& c = r[i];
        // An SQLite column can hold values of another type than the declared one, so typeof is
        // asked for each cell. Only the value may be null.
        if (c[3] != "text" || (c[4] != "text" && c[4] != "null") || c[5] != "text")
            return refuse("a row holds a value that is not text");
        if (!isTypeCode(c[2])) return refuse("a row has an unknown type code");
        // The primary key index is not required above, so the file itself does not guarantee
        // distinct keys. A repeated key would make the insert in writeTo fail.
        if (!keys.insert(c[0]).second) return refuse("a key appears twice");
        if (c[0] == "savekey") hasKey = true, foundKey = c[1];
        if (c[0] == "rand_id") hasId = true, foundId = c[1];
        rows.push_back({c[0], c[1], bool(nulls[i][1]), c[2]});
    }
    if (!hasKey || !hasId || foundKey != savekey || foundId != randId)
        return refuse("the save names another transfer key or id");
    return true;
}

bool ImportedSave::writeTo(const std::string& path, const std::string& tableName) const {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        if (!rt::Files::remove(path + suffix)) return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    // A failure sticks: once ok is false, exec runs nothing more and returns false, so the steps
    // below need no branches of their own.
    auto exec = [&](const std::string& sql) {
        return ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    ok = exec("CREATE TABLE " + tableName +
              " (key TEXT NOT NULL PRIMARY KEY ASC, value TEXT, type TEXT)");
    // One transaction covers all rows, which spares a disk sync for each insert. After a failure
    // COMMIT is skipped, and closing the connection rolls the inserts back.
    ok = exec("BEGIN");
    sqlite3_stmt* st = nullptr;
    const std::string insert = "INSERT INTO " + tableName + " (key, value, type) VALUES (?, ?, ?)";
    if (ok) ok = sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr) == SQLITE_OK;
    for (const Row& row : rows) {
        if (!ok) break;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_TRANSIENT);
        if (row.valueIsNull)
            sqlite3_bind_null(st, 2);
        else
            sqlite3_bind_text(st, 2, row.value.data(), static_cast<int>(row.value.size()),
                              SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, row.type.data(), static_cast<int>(row.type.size()),
                          SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    ok = exec("COMMIT");
    sqlite3_stmt* count = nullptr;
    const std::string countSql = "SELECT count(*) FROM " + tableName;
    if (ok) ok = sqlite3_prepare_v2(db, countSql.c_str(), -1, &count, nullptr) == SQLITE_OK;
    if (ok)
        ok = sqlite3_step(count) == SQLITE_ROW &&
             sqlite3_column_int64(count, 0) == static_cast<sqlite3_int64>(rows.size());
    sqlite3_finalize(count);
    // The close stands before ok in the expression so that it also runs after a failure.
    // sqlite3_close refuses while statements are open, so both are finalized first; finalizing a
    // null one does nothing.
    if (db) ok = sqlite3_close(db) == SQLITE_OK && ok;
    if (!ok) rt::Files::remove(path);
    return ok;
}
