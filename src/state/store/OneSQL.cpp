/*
 * Keeps one process-wide SQLite layer over a live save file, its backup copy and a master file.
 * Creation settles paths and checks, then _open() connects all three, restoring the live file from
 * the backup at most once on its own. Queries share a single result buffer that fetchRow() walks,
 * while flush() and the generic writes use the write connection in transactions and mark the
 * backup as stale for backupEXE() to refresh. openErrFlg gates this work: once disp_err_pop() has
 * raised the overlay, statements, flushes and copies to the backup do nothing until the layer is
 * created anew.
 */
#include "state/store/OneSQL.h"

#include "runtime/platform/DeviceProfile.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "state/store/RowCodec.h"
#include "state/store/StoreMessages.h"
#include "state/store/ValueCompare.h"
#include "util/Log.h"
#include "util/NumberText.h"

namespace {
std::unique_ptr<OneSQL>& instanceRef() {
    static std::unique_ptr<OneSQL> one;
    return one;
}

// SQLite failures that mean the write did not reach the disk: reported as a failed write.
bool isWriteFailure(int code) {
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff gives 10, SQLITE_IOERR. Without the mask such detailed codes would be
    // reported as plain SQL errors.
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// SQLite appends these to the whole database file name, extension included, so "gameDB.db" has
// "gameDB.db-wal" beside it.
const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};
const std::string kLogName = "OneSQL";

// A name the statement does not use gives index 0 and counts as success, so one caller can serve
// statements with different parameters. SQLITE_TRANSIENT makes SQLite copy the text, which
// therefore need not outlive the call.
int bindNamed(sqlite3_stmt* stmt, const char* name, const std::string& text) {
    int index = sqlite3_bind_parameter_index(stmt, name);
    if (index == 0) return SQLITE_OK;
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

// One of the flush's statements for one key; SQLITE_DONE on success.
int runFlushStatement(sqlite3_stmt* stmt, const std::string& key, const EncodedRow* row) {
    // A statement that has been stepped must be reset before it can be bound again, and clearing
    // drops the values of the previous key. A null row binds the key alone, as the delete needs.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    int rc = bindNamed(stmt, ":key", key);
    if (rc == SQLITE_OK && row) rc = bindNamed(stmt, ":value", row->text);
    if (rc == SQLITE_OK && row) rc = bindNamed(stmt, ":type", row->code);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // Resetting again releases the cached statement before COMMIT or ROLLBACK. The step's own code
    // is already in rc, so the reset's answer is not needed.
    sqlite3_reset(stmt);
    return rc;
}

// The fixed SQL expressions a generic write may stand for a value.
const char* fixedExpression(const Value& value) {
    if (!value.isText()) return nullptr;
    if (value.text() == OneSQL::getNow()) return "datetime('now', 'localtime')";
    if (value.text() == OneSQL::getTime()) return "strftime('%s', 'now')";
    return nullptr;
}
}  // namespace

OneSQL* OneSQL::getInstance(const std::string& appPrefix) {
    auto& one = instanceRef();
    if (!one) {
        // The instance is stored before create() runs, so instance() already answers with it while
        // the files are being opened.
        one.reset(new OneSQL(appPrefix));
        one->create();
    }
    return one.get();
}

OneSQL* OneSQL::instance() {
    return instanceRef().get();
}

// Pointers handed out earlier by getInstance() or instance() dangle after this, so whoever holds
// one must be ended too.
void OneSQL::resetForTest() {
    instanceRef().reset();
}

OneSQL::OneSQL(const std::string& prefix) : appPrefix(prefix) {}

OneSQL::~OneSQL() {
    closeAll();
}

void OneSQL::create() {
    const std::string& storage = rt::Paths::storageDir();
    // For the prefix "game" the names are "gameDB.db", "gameDB.dbtmp" and "gameDB_BACKUP.db";
    // MySqlLite::stagingFile() adds "gameDB.dbnew", which makeFilesOwnerOnly() must also list.
    dbFile = storage + "/" + appPrefix + "DB.db";
    dbFileTmp = dbFile + "tmp";
    dbFileBackup = storage + "/" + appPrefix + "DB_BACKUP.db";
    // Must be settled before _open(), because onDatabaseOpen() makes the first backup and the
    // file's absence could no longer be seen.
    if (!rt::Files::exists(dbFileBackup)) firstFLg = 1;

    // An unknown free space does not stop the start; only a known value below the minimum does,
    // and then no connection is opened at all.
    auto free = rt::Files::freeSpace(dbFile);
    if (free && *free < MIN_FREE_BYTES) {
        disp_err_pop(StoreMessages::freeSpace(*free));
        return;
    }

    dbMster = rt::Paths::installDir() + "/" + appPrefix + "DB_Master.db";
    // The overlay sets openErrFlg, so the _open() call below returns at once when the master is
    // missing here.
    if (!isWindows() && !rt::Files::exists(dbMster)) disp_err_pop(StoreMessages::MASTER_MISSING);
    makeFilesOwnerOnly();
    _open();
}

void OneSQL::makeFilesOwnerOnly() {
    // SQLite gives a journal the mode of its database: a private live file keeps them private.
    std::vector<std::string> files{dbFileTmp, dbFile + "new"};
    for (const std::string& db : {dbFile, dbFileBackup}) {
        files.push_back(db);
        for (const char* suffix : kJournalSuffixes) files.push_back(db + suffix);
    }
    for (const std::string& file : files)
        if (!rt::Files::makeOwnerOnly(file))
            Log::logWarning(kLogName, "cannot make the save file private to the user: " + file);
}

bool OneSQL::isWindows() const {
    return rt::DeviceProfile::current().os.find("Windows") != std::string::npos;
}

void OneSQL::_open() {
    // Any earlier failure blocks a new attempt. Otherwise the call can be repeated, since each
    // connection still open is left alone.
    if (openErrFlg != OPEN_OK) return;
    if (!connIns.isOpen()) {
        // The loss check has to come before the opening: SQLITE_OPEN_CREATE would make an empty
        // live file where the old one is missing.
        if (liveFileLost() ||
            !connIns.open(dbFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true))
            openErrFlg = WRITE_FAILED;
        else if (!liveWritable())
            openErrFlg = WRITE_FAILED;
        else {
            // SQLite makes a new live file readable by all.
            rt::Files::makeOwnerOnly(dbFile);
            onDatabaseOpen();
        }
    }
    if (!conn.isOpen() && !conn.open(dbFile, SQLITE_OPEN_READONLY, false)) openErrFlg = READ_FAILED;
    if (!connMaster.isOpen()) {
        // The desktop may make its master database where none is shipped; a shipped one lies
        // in the install folder, which may be read-only, and is only ever read.
        const bool make = isWindows() && !rt::Files::exists(dbMster);
        const int flags = make ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        if (!connMaster.open(dbMster, flags, false)) openErrFlg = MASTER_FAILED;
    }
    if (openErrFlg == OPEN_OK) return;

    const int code = openErrFlg;
    // autoRekabari allows one automatic restore per layer, which also bounds the recursion below:
    // if the second _open() fails too, control falls through to the overlay.
    if ((code == READ_FAILED || code == WRITE_FAILED) && autoRekabari == 0) {
        autoRekabari = 1;
        auto live = rt::Files::modificationTime(dbFile);
        auto backup = rt::Files::modificationTime(dbFileBackup);
        // A lost live file has nothing the backup lacks, whatever its time says.
        const bool backupAsNew = liveFileLost() || (live && backup && *live <= *backup);
        if (backupAsNew && isDatabase(dbFileBackup)) {
            Log::logWarning(kLogName,
                            "_open() @ セーブデータを開けないため、バックアップから復元します。");
            // Cleared first, because the nested _open() would otherwise return on its opening
            // check without trying the restored file.
            openErrFlg = OPEN_OK;
            restoreLiveFromBackup();
            _open();
            return;
        }
    }
    if (code == MASTER_FAILED) {
        disp_err_pop(StoreMessages::masterFailure(code));
        return;
    }
    // No date means there is no backup file, so the message comes without a restore button. This
    // is also where a live file newer than its backup ends up: the user decides whether to go back
    // to the older save.
    const std::string date = fileDateToString(dbFileBackup);
    if (date.empty()) {
        disp_err_pop(StoreMessages::saveDataFailure(code, date));
    } else {
        disp_err_pop(StoreMessages::saveDataFailure(code, date), StoreMessages::RESTORE_BUTTON,
                     [this] { _backup(); });
    }
}

bool OneSQL::liveWritable() {
    // A live file or folder that refuses writes would let a whole session play and then lose
    // it at the first save: it fails the opening like a write connection that did not open.
    const std::string folder = dbFile.substr(0, dbFile.find_last_of('/'));
    if (connIns.writable() && rt::Files::canCreateIn(folder)) return true;
    Log::logWarning(kLogName, "_open() @ セーブデータに書き込めません: " + dbFile);
    // The connection did open, so it is closed here to leave the same state as a failed opening.
    connIns.close();
    return false;
}

bool OneSQL::liveFileLost() const {
    // On a true first run neither file exists, so the answer is false and _open() may create the
    // live file. A missing or empty live file beside a non-empty backup database counts as lost.
    auto liveSize = rt::Files::size(dbFile);
    if (liveSize && *liveSize > 0) {
        // A database whose save rows are gone is a lost save too, but only a backup that
        // holds rows can give them back; a damaged live file is the opening's own failure.
        if (holdsSave(dbFile).value_or(true)) return false;
        return holdsSave(dbFileBackup).value_or(false);
    }
    // A backup that is no database could not stand in for the lost file: the store starts anew.
    auto backupSize = rt::Files::size(dbFileBackup);
    return backupSize && *backupSize > 0 && isDatabase(dbFileBackup);
}

std::optional<bool> OneSQL::holdsSave(const std::string& path) const {
    if (!rt::Files::exists(path)) return std::nullopt;
    SqlConnection probe;
    if (!probe.open(path, SQLITE_OPEN_READONLY, true)) return std::nullopt;
    std::vector<SqlRow> rows;
    const std::string table = saveTable(appPrefix);
    if (!probe.run("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = ?",
                   {Value(table)}, &rows) ||
        rows.empty())
        return std::nullopt;
    // Without the table the SELECT below would fail and give "no database" instead of the plain
    // "no save" that liveFileLost() tells apart.
    if (rows[0]["n"].toNumber() == 0) return false;
    rows.clear();
    if (!probe.run("SELECT 1 FROM " + table + " LIMIT 1", {}, &rows)) return std::nullopt;
    return !rows.empty();
}

void OneSQL::onDatabaseOpen() {
    // Later reopenings in the same run skip this, as writes made since then set backUpupdFlg
    // themselves.
    if (writeOpenedOnce_) return;
    writeOpenedOnce_ = true;
    if (firstFLg) {
        rt::Files::copy(dbFile, dbFileBackup);
        return;
    }
    // What an earlier run wrote after its last copy still has to reach the backup.
    if (!sameContent(dbFile, dbFileBackup)) backUpupdFlg = 1;
}

bool OneSQL::sameContent(const std::string& a, const std::string& b) {
    auto sizeA = rt::Files::size(a);
    auto sizeB = rt::Files::size(b);
    // Differing sizes settle the question without reading either file into memory.
    if (!sizeA || !sizeB || *sizeA != *sizeB) return false;
    auto bytesA = rt::Files::readAll(a);
    auto bytesB = rt::Files::readAll(b);
    return bytesA && bytesB && *bytesA == *bytesB;
}

void OneSQL::_close() {
    // In the error state the connections are left to the destructor or a restore, which call
    // closeAll() directly.
    if (openErrFlg != OPEN_OK) return;
    closeAll();
}

void OneSQL::closeAll() {
    connIns.close();
    conn.close();
    connMaster.close();
}

bool OneSQL::isDatabase(const std::string& path) {
    if (!rt::Files::exists(path)) return false;
    SqlConnection probe;
    return probe.open(path, SQLITE_OPEN_READONLY, true);
}

bool OneSQL::restoreLiveFromBackup() {
    // The connections go first, since they hold the old file and its journals. A journal that
    // cannot be removed stops the restore before the copy, leaving the live database file
    // untouched.
    closeAll();
    // A journal left beside the old file would be played back into the restored one.
    for (const char* suffix : kJournalSuffixes)
        if (!rt::Files::remove(dbFile + suffix)) return false;
    return rt::Files::copy(dbFileBackup, dbFile);
}

void OneSQL::_backup() {
    // One attempt per layer: a second press does nothing, even after a failed restore.
    if (backFlg) return;
    backFlg = 1;
    bool ok = isDatabase(dbFileBackup) && restoreLiveFromBackup();
    if (ok) {
        // Both files now hold the same content, so there is nothing to copy back. openErrFlg stays
        // set, which keeps the store unused until the restart.
        backUpupdFlg = 0;
        disp_err_pop(StoreMessages::RESTORE_SUCCEEDED);
    } else {
        disp_err_pop(StoreMessages::RESTORE_FAILED);
    }
}

void OneSQL::disp_err_pop(std::string message, std::string buttonText,
                          std::function<void()> action) {
    openErrFlg = OVERLAY_SHOWN;
    // A restore that worked is no error, though the store stays out of use until the restart.
    if (message == StoreMessages::RESTORE_SUCCEEDED)
        Log::logInfo(kLogName, "disp_err_pop() @ " + StoreMessages::logText(message));
    else
        Log::logError(kLogName, "disp_err_pop() @ " + StoreMessages::logText(message));
    overlay.show(std::move(message), std::move(buttonText), std::move(action));
}

void OneSQL::showStatementError(const SqlError& error) {
    if (isWriteFailure(error.code))
        disp_err_pop(StoreMessages::writeFailure(getSpaceSIze()));
    else
        disp_err_pop(StoreMessages::sqlFailure(error.code, error.message, error.description));
}

SqlConnection& OneSQL::connectionOf(Target target) {
    switch (target) {
        case Target::Select:
            return conn;
        case Target::Master:
            return connMaster;
        default:
            return connIns;
    }
}

void OneSQL::execute(const std::string& sql, const std::vector<Value>& params) {
    execute_in(Target::Create, sql, params);
}

void OneSQL::selectAction(const std::string& sql, const std::vector<Value>& params) {
    execute_in(Target::Select, sql, params);
}

void OneSQL::selectActionMaster(const std::string& sql, const std::vector<Value>& params) {
    execute_in(Target::Master, sql, params);
}

// All three targets share result and fetchCnt, so a new statement discards rows of the previous
// one that were not fetched yet. Rows are gathered apart and moved in on success; a failure leaves
// an empty result.
void OneSQL::execute_in(Target target, const std::string& sql, const std::vector<Value>& params) {
    if (openErrFlg != OPEN_OK) return;
    lastSql = sql;
    SqlConnection& c = connectionOf(target);
    std::vector<SqlRow> rows;
    if (!c.run(sql, params, &rows)) {
        result.clear();
        resultRows = 0;
        fetchCnt = 0;
        showStatementError(c.lastError());
        return;
    }
    result = std::move(rows);
    resultRows = static_cast<int>(result.size());
    fetchCnt = 0;
}

int OneSQL::getResultLength() const {
    return openErrFlg != OPEN_OK ? 0 : resultRows;
}

std::optional<SqlRow> OneSQL::fetchRow() {
    if (openErrFlg != OPEN_OK || fetchCnt >= static_cast<int>(result.size())) return std::nullopt;
    // The cursor moves by one per call and only another statement sets it back to 0. With two
    // rows, the third call returns nothing.
    return result[static_cast<std::size_t>(fetchCnt++)];
}

bool OneSQL::flush(SaveData& data, SaveData& dataLast, const FlushStatements& statements) {
    if (openErrFlg != OPEN_OK || !connIns.isOpen()) return false;
    // All three are prepared before any write, so a faulty statement text is found while there is
    // no transaction to undo.
    sqlite3_stmt* ins = connIns.prepareCached(statements.insert);
    sqlite3_stmt* upd = connIns.prepareCached(statements.update);
    sqlite3_stmt* del = connIns.prepareCached(statements.remove);
    if (!ins || !upd || !del) {
        showStatementError(connIns.lastError());
        return false;
    }

    std::vector<std::pair<std::string, Value>> noted;
    bool began = false;
    // The transaction starts with the first write, so a flush without changes touches no file.
    auto begin = [&]() {
        if (began) return true;
        began = connIns.exec("BEGIN");
        if (began) flushFlg = 1;
        return began;
    };
    auto fail = [&]() {
        // Read before ROLLBACK, whose own run on the same connection could replace the error to be
        // shown.
        SqlError error = connIns.lastError();
        if (began) connIns.exec("ROLLBACK");
        flushFlg = 0;
        showStatementError(error);
        return false;
    };

    for (auto& [key, live] : data) {
        // Last 3 and live 5 gives an update, last nothing and live 5 an insert, last 5 and live
        // null a delete. An explicit null goes to the delete even when last is nothing.
        const Value& last = dataLast.get(key);
        const bool lastIsNull = last.isNothing();
        if (live.isNothing()) {
            // An undefined entry that was never written is what a plain read of a missing key
            // leaves behind: there is no row to delete.
            if (live.isUndefined() && lastIsNull) continue;
            if (!begin()) return fail();
            int rc = runFlushStatement(del, key, nullptr);
            if (rc != SQLITE_DONE) {
                // runFlushStatement() calls SQLite directly, so its code is handed to the
                // connection for fail() to find through lastError().
                connIns.noteError(rc);
                return fail();
            }
            // Recording null makes a later value for this key an insert, matching the row that is
            // now gone.
            noted.emplace_back(key, Value::null());
            continue;
        }
        // Only a key that is written needs its text; the comparison works on the values.
        RowCodec::sanitize(live);
        sqlite3_stmt* stmt = nullptr;
        if (lastIsNull)
            stmt = ins;
        else if (ValueCompare::changed(last, live))
            stmt = upd;
        if (!stmt) continue;
        const EncodedRow row = RowCodec::encodeSanitized(live);
        if (!begin()) return fail();
        int rc = runFlushStatement(stmt, key, &row);
        if (rc != SQLITE_DONE) {
            connIns.noteError(rc);
            return fail();
        }
        noted.emplace_back(key, live);
    }

    if (began && !connIns.exec("COMMIT")) return fail();
    flushFlg = 0;
    if (!noted.empty()) backUpupdFlg = 1;
    // dataLast changes only after the commit; updating it inside the loop would make a rolled-back
    // key look written, and the next flush would skip it.
    for (auto& [key, value] : noted) dataLast[key] = std::move(value);
    return true;
}

bool OneSQL::backupEXE() {
    if (openErrFlg != OPEN_OK) return false;
    if (backUpupdFlg == 0) return true;
    // The flag falls only when the copy worked, so a failed copy is tried again at the next call.
    if (rt::Files::copy(dbFile, dbFileBackup)) backUpupdFlg = 0;
    return backUpupdFlg == 0;
}

bool OneSQL::isIdentifier(const std::string& text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

bool OneSQL::runWrite(const std::string& sql, const std::vector<Value>& params) {
    if (openErrFlg != OPEN_OK) return false;
    lastSql = sql;
    // SQLite refuses a BEGIN inside a transaction, so a write during a flush joins the flush's own
    // and leaves commit and rollback to it.
    const bool own = flushFlg == 0;
    if (own && !connIns.exec("BEGIN")) {
        showStatementError(connIns.lastError());
        return false;
    }
    if (!connIns.run(sql, params, nullptr) || (own && !connIns.exec("COMMIT"))) {
        SqlError error = connIns.lastError();
        if (own) connIns.exec("ROLLBACK");
        showStatementError(error);
        return false;
    }
    backUpupdFlg = 1;
    return true;
}

void OneSQL::insertAction(const std::string& table,
                          const std::vector<std::pair<std::string, Value>>& values) {
    // Names cannot be bound as SQL parameters and go into the text, hence the identifier check. A
    // bad table or column name, or an empty list, ends the call silently with nothing written.
    if (!isIdentifier(table) || values.empty()) return;
    std::string columns, slots;
    std::vector<Value> params;
    for (const auto& [column, value] : values) {
        if (!isIdentifier(column)) return;
        if (!columns.empty()) columns += ", ", slots += ", ";
        columns += column;
        // Columns "a" with 5 and "t" with getNow() give "(a, t) VALUES (?, datetime('now',
        // 'localtime'))" and the single parameter 5.
        if (const char* expr = fixedExpression(value)) {
            slots += expr;
        } else {
            slots += "?";
            params.push_back(value);
        }
    }
    runWrite("INSERT INTO " + table + " (" + columns + ") VALUES (" + slots + ")", params);
}

void OneSQL::updateAction(const std::string& table,
                          const std::vector<std::pair<std::string, Value>>& values,
                          const std::string& where, const std::vector<Value>& whereParams) {
    if (!isIdentifier(table) || values.empty()) return;
    std::string sets;
    std::vector<Value> params;
    for (const auto& [column, value] : values) {
        if (!isIdentifier(column)) return;
        if (!sets.empty()) sets += ", ";
        if (const char* expr = fixedExpression(value)) {
            sets += column + " = " + expr;
        } else {
            sets += column + " = ?";
            params.push_back(value);
        }
    }
    // Slots are filled in order of appearance, so the WHERE values must follow the SET values:
    // "SET a = ? WHERE id = ?" takes 5, then 7. An empty where updates every row.
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    runWrite("UPDATE " + table + " SET " + sets + (where.empty() ? "" : " WHERE " + where), params);
}

// An empty where deletes every row of the table. Otherwise where is SQL text used as it stands,
// its values passed in whereParams.
void OneSQL::deleteAction(const std::string& table, const std::string& where,
                          const std::vector<Value>& whereParams) {
    if (!isIdentifier(table)) return;
    runWrite("DELETE FROM " + table + (where.empty() ? "" : " WHERE " + where), whereParams);
}

std::uint64_t OneSQL::getDBSize() const {
    return rt::Files::size(dbFile).value_or(0);
}

std::uint64_t OneSQL::getSpaceSIze() const {
    // An unknown free space reads as 0 here, unlike in create(), which treats it as no obstacle.
    return rt::Files::freeSpace(dbFile).value_or(0);
}

std::string OneSQL::fileDateToString(const std::string& path) {
    auto t = rt::Files::modificationTime(path);
    return t ? StoreMessages::dateText(*t) : std::string();
}
