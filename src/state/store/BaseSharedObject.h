#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/store/SaveData.h"
#include "state/store/SqlConnection.h"

// The save store as the whole game sees it: the key-value map `data`, which every component
// reads and writes directly, and `flush`, which writes the changed keys to disk. The bodies
// here are the contract's defaults; MySqlLite is the implementation.
class BaseSharedObject {
  public:
    virtual ~BaseSharedObject() = default;

    SaveData data;
    // Set by the save transfer once an imported save awaits the restart: flush writes nothing.
    bool torikomiSaikidou = false;
    // Lists an owner shares with the map: put into it at the start of every flush, so a list
    // changed in place is written by the next flush of any component, as a list object held by
    // both would be. The game state sets it from its first save or load on.
    std::function<void(SaveData&)> sharedLists;

    // Writes the keys that are new, set to null or changed; true when they reached the disk.
    virtual bool flush() { return false; }
    // Copies the database over its backup when anything was written since the last copy.
    virtual void backupEXE() {}

    // The save transfer between devices. Each answers its callback exactly once: ok 1 or 0,
    // and for a send the granted key and id ("" on failure).
    using SendResult =
        std::function<void(int ok, const std::string& savekey, const std::string& randId)>;
    using TransferResult = std::function<void(int ok)>;
    virtual void sendSaveCan(const std::string& /*savekey*/, const std::string& /*randId*/,
                             TransferResult /*callback*/) {}
    virtual void sendSaveData(SendResult /*callback*/) {}
    virtual void getSaveData(const std::string& /*savekey*/, const std::string& /*randId*/,
                             TransferResult /*callback*/) {}

    virtual void selectActionMaster(const std::string& /*sql*/,
                                    const std::vector<Value>& /*params*/ = {}) {}
    virtual void selectAction(const std::string& /*sql*/,
                              const std::vector<Value>& /*params*/ = {}) {}
    virtual void execute(const std::string& /*sql*/, const std::vector<Value>& /*params*/ = {}) {}
    virtual void setTraceFlush(bool /*on*/) {}
    virtual void traceLastSQL() {}
    virtual int getResultLength() const { return -1; }
    virtual std::optional<SqlRow> fetchRow() { return std::nullopt; }
    virtual void traceRow(const SqlRow& /*row*/) {}
    virtual std::string getNow() const { return ""; }
    virtual std::string getTime() const { return ""; }
    virtual void deleteAction(const std::string& /*table*/, const std::string& /*where*/,
                              const std::vector<Value>& /*params*/ = {}) {}
    virtual void updateAction(const std::string& /*table*/,
                              const std::vector<std::pair<std::string, Value>>& /*values*/,
                              const std::string& /*where*/,
                              const std::vector<Value>& /*params*/ = {}) {}
    virtual void insertAction(const std::string& /*table*/,
                              const std::vector<std::pair<std::string, Value>>& /*values*/) {}
    virtual bool isDebug() const { return false; }
    virtual double size() const { return -1; }
    virtual void viewAlertMessage() {}
    virtual void clear() {}
};
