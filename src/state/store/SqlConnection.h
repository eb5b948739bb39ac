#pragma once

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "state/store/Value.h"

// One row of a result, by column name: texts as texts, numbers as numbers, NULL as null.
using SqlRow = std::map<std::string, Value>;

// The last failure of a connection, as SQLite reports it.
struct SqlError {
    int code = SQLITE_OK;     // the extended result code
    std::string message;      // the code's standard text
    std::string description;  // the connection's own description of the failure
};

// One SQLite connection to one file. SQLite opens files lazily, so open() reads the schema at
// once (and with a full check also verifies every page), and a file that is not a sound
// database counts as a connection that failed to open.
class SqlConnection {
  public:
    SqlConnection() = default;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection() { close(); }

    bool open(const std::string& path, int flags, bool fullCheck);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // SQLite opens a file it may not write read-only without a word; this tells.
    bool writable() const { return db_ && sqlite3_db_readonly(db_, "main") == 0; }
    sqlite3* handle() const { return db_; }

    // A statement kept for reuse until the connection closes; nullptr when it does not prepare.
    sqlite3_stmt* prepareCached(const std::string& sql);
    // Runs one statement with positional parameters (bound from index 1, in order) and collects
    // its rows. False on failure, with the failure in lastError().
    bool run(const std::string& sql, const std::vector<Value>& params, std::vector<SqlRow>* rows);
    // Runs SQL without parameters or rows (transaction control).
    bool exec(const char* sql);

    // Binds a value as a parameter: texts as texts, numbers as reals, booleans as 1 or 0,
    // null and undefined as NULL, lists as their element texts joined by commas.
    static int bind(sqlite3_stmt* stmt, int index, const Value& value);

    const SqlError& lastError() const { return error_; }
    // Records a failure of a statement run outside run() (the flush's own statements).
    void noteError(int code);

  private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
    SqlError error_;
};
