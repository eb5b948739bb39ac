#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/store/SaveData.h"
#include "state/store/SqlConnection.h"
#include "state/store/SqlErrorOverlay.h"

// The SQL texts of the store's three flush statements, with the named parameters ":key",
// ":value" and ":type" (the delete uses ":key" only).
struct FlushStatements {
    std::string insert;
    std::string update;
    std::string remove;
};

// The database layer under the save store: one per process. Opens the live, backup and master
// files, runs statements, writes a flush's differences in one transaction, copies the live file
// to the backup and back, and reports failures on the error overlay, which puts the store out
// of use until the app restarts.
class OneSQL {
  public:
    // Which connection a statement runs on.
    enum class Target { Create, Select, Master };

    static constexpr std::uint64_t MIN_FREE_BYTES = 50000000;

    // Creates the layer on the first call; later calls return it whatever their arguments.
    static OneSQL* getInstance(const std::string& appPrefix);
    static OneSQL* instance();
    // Ends the layer (closing its connections), as the end of a run does; tests restart with it.
    static void resetForTest();

    OneSQL(const OneSQL&) = delete;
    OneSQL& operator=(const OneSQL&) = delete;
    ~OneSQL();

    void execute(const std::string& sql, const std::vector<Value>& params = {});
    void execute_in(Target target, const std::string& sql, const std::vector<Value>& params = {});
    void selectAction(const std::string& sql, const std::vector<Value>& params = {});
    void selectActionMaster(const std::string& sql, const std::vector<Value>& params = {});
    int getResultLength() const;
    std::optional<SqlRow> fetchRow();

    // Writes every key of data that is new, set to null or changed since dataLast in one
    // transaction, then updates dataLast. On a failed statement or commit the transaction is
    // rolled back, dataLast is kept (so a later run writes the same keys), the overlay shows
    // and the answer is false. False also in the error state or without a write connection.
    bool flush(SaveData& data, SaveData& dataLast, const FlushStatements& statements);
    // Copies the live file over the backup when something was written since the last copy
    // (in this run, or in an earlier one that no copy caught). True when the backup now holds
    // what the live file holds; false in the error state or when the copy failed.
    bool backupEXE();
    // Opens whichever connection is closed; automatic restore and overlay on failure.
    void _open();
    // Closes the three connections; nothing in the error state.
    void _close();

    // Generic writes. Table and column names must be plain identifiers; every value is bound
    // as a parameter, except the exact texts of getNow and getTime, which stand for their
    // fixed SQL expressions. Each runs in its own transaction unless a flush is open.
    void insertAction(const std::string& table,
                      const std::vector<std::pair<std::string, Value>>& values);
    void updateAction(const std::string& table,
                      const std::vector<std::pair<std::string, Value>>& values,
                      const std::string& where, const std::vector<Value>& whereParams = {});
    void deleteAction(const std::string& table, const std::string& where,
                      const std::vector<Value>& whereParams = {});
    static std::string getNow() { return "#datetime('now', 'localtime')#"; }
    static std::string getTime() { return "#strftime('%s', 'now')#"; }
    // Whether text is usable as a table or column name: letters, digits and "_", no digit first.
    static bool isIdentifier(const std::string& text);
    // The table that holds the saved map of the store of that prefix, one row per key.
    static std::string saveTable(const std::string& appPrefix) { return "etc_data_" + appPrefix; }

    std::uint64_t getDBSize() const;
    std::uint64_t getSpaceSIze() const;
    const std::string& getUserDB_PATH() const { return dbFile; }
    const std::string& getbackupDB_PATH() const { return dbFileBackup; }
    const std::string& getMsterDB_PATH() const { return dbMster; }
    // The file's modification time as the overlay's date text; empty when the file is missing.
    static std::string fileDateToString(const std::string& path);

    std::string appPrefix;
    SqlConnection connIns;     // write connection: live file, created when missing
    SqlConnection conn;        // read connection: live file, read-only
    SqlConnection connMaster;  // master file, read-only (creation allowed on Windows)
    std::string dbFile, dbFileTmp, dbFileBackup, dbMster;
    std::vector<SqlRow> result;
    int resultRows = 0;
    int fetchCnt = 0;
    std::string lastSql;
    // Why the store is out of use (it stays so until the restart): a connection that failed
    // to open, or the error overlay shown.
    enum OpenError {
        OPEN_OK = 0,
        READ_FAILED = 1,
        WRITE_FAILED = 2,
        MASTER_FAILED = 3,
        OVERLAY_SHOWN = 4
    };
    OpenError openErrFlg = OPEN_OK;
    int autoRekabari = 0;
    int backFlg = 0;
    int backUpupdFlg = 0;
    int firstFLg = 0;
    int flushFlg = 0;
    bool traceFlush = false;
    SqlErrorOverlay overlay;

  private:
    explicit OneSQL(const std::string& appPrefix);
    void create();
    SqlConnection& connectionOf(Target target);
    void disp_err_pop(std::string message, std::string buttonText = "",
                      std::function<void()> action = {});
    void showStatementError(const SqlError& error);
    // The manual restore: the action of the save-data overlay's button.
    void _backup();
    void onDatabaseOpen();
    // Whether the live file holds no save while the backup can stand in for it: the live file
    // missing or empty beside a backup database, or a database whose save table is gone or
    // empty beside a backup whose save table has rows. Opening it would start a new game and
    // later copy it over the backup.
    bool liveFileLost() const;
    // Whether the file is a database whose save table has a row; none when it is no database.
    std::optional<bool> holdsSave(const std::string& path) const;
    // Whether the open write connection can write its file and the folder can take its
    // journal; closes it when not.
    bool liveWritable();
    static bool isDatabase(const std::string& path);
    static bool sameContent(const std::string& a, const std::string& b);
    // Replaces the live file by the backup, journal files first, every connection closed.
    bool restoreLiveFromBackup();
    void closeAll();
    // Makes the store's files (live, backup, their journals, the transfer's files) readable by
    // the user only, whatever mode an earlier run, version or copy left them in.
    void makeFilesOwnerOnly();
    bool runWrite(const std::string& sql, const std::vector<Value>& params);
    bool isWindows() const;

    bool writeOpenedOnce_ = false;
};
