#pragma once

#include <map>
#include <memory>
#include <string>

#include "state/store/BaseSharedObject.h"
#include "state/store/ImportedSave.h"
#include "state/store/OneSQL.h"

class MyHTTP;
struct MyHTTPAnswer;

// The save store over SQLite: the map is kept in the table "etc_data_" + prefix, one row per
// key. It remembers what it last wrote (dataLast, separate copies), so a flush writes only the
// differences.
class MySqlLite : public BaseSharedObject {
  public:
    // Opens the store of that prefix, or returns the one already open. The prefix names the
    // table and the files, so it must be a plain identifier (letters, digits, "_").
    static MySqlLite* getLocal(const std::string& appPrefix);
    // The first store opened; null before getLocal.
    static MySqlLite* getInstance();
    // Ends every store and the database layer, as the end of a run does (tests restart so).
    static void resetForTest();

    // Whom the save transfer speaks to: the app API host (a setting, empty for none) and the
    // app's id. The root hands them in when it opens the store.
    void setTransferPeer(std::string domain, int appID);

    bool flush() override;
    void backupEXE() override;
    void sendSaveCan(const std::string& savekey, const std::string& randId,
                     TransferResult callback) override;
    void sendSaveData(SendResult callback) override;
    void getSaveData(const std::string& savekey, const std::string& randId,
                     TransferResult callback) override;
    void selectActionMaster(const std::string& sql, const std::vector<Value>& params = {}) override;
    void selectAction(const std::string& sql, const std::vector<Value>& params = {}) override;
    void execute(const std::string& sql, const std::vector<Value>& params = {}) override;
    void setTraceFlush(bool on) override;
    int getResultLength() const override;
    std::optional<SqlRow> fetchRow() override;
    std::string getNow() const override { return OneSQL::getNow(); }
    std::string getTime() const override { return OneSQL::getTime(); }
    void deleteAction(const std::string& table, const std::string& where,
                      const std::vector<Value>& params = {}) override;
    void updateAction(const std::string& table,
                      const std::vector<std::pair<std::string, Value>>& values,
                      const std::string& where, const std::vector<Value>& params = {}) override;
    void insertAction(const std::string& table,
                      const std::vector<std::pair<std::string, Value>>& values) override;

    void _open();
    void _close();
    double getDBSize() const;
    double getSpaceSIze() const;
    std::string getUserDB_PATH() const;
    std::string getbackupDB_PATH() const;
    std::string getMsterDB_PATH() const;
    // Deletes the save transfer's downloaded file when it exists; failures are ignored.
    void tmoFileDelete();
    void log(const std::string& /*text*/) {}

    ~MySqlLite();

    SaveData dataLast;
    std::string appPrefix;
    OneSQL* oneSQL = nullptr;
    FlushStatements flushStatements;  // the insert, update and delete of the flush
    std::string tableName;

    // The save transfer's state: the key and id of the transfer under way.
    std::string savekey;
    std::string rand_id;

  private:
    MySqlLite(const std::string& appPrefix, OneSQL* layer);
    MyHTTP& http();
    std::string appId() const;
    void get_savekey_response(const MyHTTPAnswer& a);
    void save_json_response(const MyHTTPAnswer& a);
    void save_can_response(const MyHTTPAnswer& a);
    void get_json_response(const MyHTTPAnswer& a);
    void save_check_response(const MyHTTPAnswer& a);
    // Puts the checked import in place of the live file; false leaves the live file as it was.
    bool installImport();
    void sendAnswer(int ok);
    void getAnswer(int ok, const std::string& reason = "");
    // The live file built from the checked import before it replaces the live one.
    std::string stagingFile() const { return oneSQL->dbFile + "new"; }

    std::unique_ptr<MyHTTP> http_;
    std::string transferDomain_;
    std::string transferAppId_;
    SendResult sendCallback_;
    TransferResult canCallback_;
    TransferResult getCallback_;
    ImportedSave import_;
    void load();
    static std::map<std::string, std::unique_ptr<MySqlLite>>& instance_all();
    static MySqlLite*& first();
};
