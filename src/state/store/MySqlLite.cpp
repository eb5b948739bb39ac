/*
 * Keeps the save table as a key-value map in memory and moves a whole save to or from another
 * device over HTTP. Loading fills data and dataLast alike, and flush hands both to the SQL layer
 * to write the differences. Sending goes from sendSaveData through get_savekey_response and
 * save_json_response to sendAnswer; receiving goes from getSaveData through get_json_response,
 * save_check_response and installImport to getAnswer, step by step as the HTTP answers arrive.
 * Both directions share one connection and the fields savekey and rand_id, so a new transfer is
 * refused while another runs.
 */
#include "state/store/MySqlLite.h"

#include <stdexcept>

#include "runtime/platform/Base64.h"
#include "runtime/platform/Files.h"
#include "state/MyHTTP.h"
#include "state/UserId.h"
#include "state/store/RowCodec.h"
#include "util/Log.h"

std::map<std::string, std::unique_ptr<MySqlLite>>& MySqlLite::instance_all() {
    static std::map<std::string, std::unique_ptr<MySqlLite>> all;
    return all;
}

MySqlLite*& MySqlLite::first() {
    static MySqlLite* one = nullptr;
    return one;
}

MySqlLite* MySqlLite::getLocal(const std::string& appPrefix) {
    auto& all = instance_all();
    if (auto it = all.find(appPrefix); it != all.end()) return it->second.get();
    // The prefix is part of SQL and of file names: only the program's own constant fits.
    if (!OneSQL::isIdentifier(appPrefix))
        throw std::invalid_argument("save store prefix is not an identifier: " + appPrefix);
    std::unique_ptr<MySqlLite> store(new MySqlLite(appPrefix, OneSQL::getInstance(appPrefix)));
    // The store is loaded before it is registered, so a throw in load leaves no half-filled store
    // behind. The map owns it through a unique_ptr, so the pointer returned stays valid as more
    // stores are added.
    store->load();
    MySqlLite* raw = store.get();
    all[appPrefix] = std::move(store);
    if (!first()) first() = raw;
    return raw;
}

// Gives the first store that getLocal made, whatever its prefix, and null before there is one.
MySqlLite* MySqlLite::getInstance() {
    return first();
}

// Pointers returned earlier by getLocal and getInstance dangle after this; first is set to null
// because it points at one of the stores just destroyed.
void MySqlLite::resetForTest() {
    instance_all().clear();
    first() = nullptr;
    OneSQL::resetForTest();
}

MySqlLite::MySqlLite(const std::string& prefix, OneSQL* layer)
    : appPrefix(prefix), oneSQL(layer), tableName(OneSQL::saveTable(prefix)) {
    flushStatements.insert =
        "INSERT OR REPLACE INTO " + tableName + " (key, value, type) VALUES (:key, :value, :type)";
    flushStatements.update =
        "UPDATE " + tableName + " SET value = :value, type = :type WHERE key = :key";
    flushStatements.remove = "DELETE FROM " + tableName + " WHERE key = :key";
}

void MySqlLite::load() {
    oneSQL->execute("CREATE TABLE IF NOT EXISTS " + tableName +
                    " (key TEXT NOT NULL PRIMARY KEY ASC, value TEXT, type TEXT)");
    oneSQL->selectAction("SELECT key, value, type FROM " + tableName);
    while (auto row = oneSQL->fetchRow()) {
        const std::string key = (*row)["key"].toText();
        const Value& v = (*row)["value"];
        const Value& t = (*row)["type"];
        // A null value is read as empty text, and a type that is not text as the code P, so decode
        // gets two strings for each row.
        const std::string text = v.isText() ? v.text() : (v.isNothing() ? "" : v.toText());
        const std::string code = t.isText() ? t.text() : "P";
        Value decoded = RowCodec::decode(text, code);
        // Both maps get the same value, so the first flush finds no difference for a key that was
        // only loaded.
        data[key] = decoded;
        dataLast[key] = std::move(decoded);
    }
}

bool MySqlLite::flush() {
    if (torikomiSaikidou) return false;
    // The lists go in before the comparison; put in later, their changes would wait for the next
    // flush.
    if (sharedLists) sharedLists(data);
    return oneSQL->flush(data, dataLast, flushStatements);
}

// The result is dropped here; the transfer calls oneSQL directly because it must know whether the
// copy was made.
void MySqlLite::backupEXE() {
    oneSQL->backupEXE();
}

// This and the SQL calls below bypass data and dataLast: a save row changed through them does not
// show in the map, and flush goes on comparing with the value it knew before.
void MySqlLite::selectActionMaster(const std::string& sql, const std::vector<Value>& params) {
    oneSQL->selectActionMaster(sql, params);
}

void MySqlLite::selectAction(const std::string& sql, const std::vector<Value>& params) {
    oneSQL->selectAction(sql, params);
}

void MySqlLite::execute(const std::string& sql, const std::vector<Value>& params) {
    oneSQL->execute(sql, params);
}

void MySqlLite::setTraceFlush(bool on) {
    oneSQL->traceFlush = on;
}

int MySqlLite::getResultLength() const {
    return oneSQL->getResultLength();
}

std::optional<SqlRow> MySqlLite::fetchRow() {
    return oneSQL->fetchRow();
}

void MySqlLite::deleteAction(const std::string& table, const std::string& where,
                             const std::vector<Value>& params) {
    oneSQL->deleteAction(table, where, params);
}

void MySqlLite::updateAction(const std::string& table,
                             const std::vector<std::pair<std::string, Value>>& values,
                             const std::string& where, const std::vector<Value>& params) {
    oneSQL->updateAction(table, values, where, params);
}

void MySqlLite::insertAction(const std::string& table,
                             const std::vector<std::pair<std::string, Value>>& values) {
    oneSQL->insertAction(table, values);
}

void MySqlLite::_open() {
    oneSQL->_open();
}

void MySqlLite::_close() {
    oneSQL->_close();
}

double MySqlLite::getDBSize() const {
    return static_cast<double>(oneSQL->getDBSize());
}

double MySqlLite::getSpaceSIze() const {
    return static_cast<double>(oneSQL->getSpaceSIze());
}

std::string MySqlLite::getUserDB_PATH() const {
    return oneSQL->getUserDB_PATH();
}

std::string MySqlLite::getbackupDB_PATH() const {
    return oneSQL->getbackupDB_PATH();
}

std::string MySqlLite::getMsterDB_PATH() const {
    return oneSQL->getMsterDB_PATH();
}

void MySqlLite::tmoFileDelete() {
    if (rt::Files::exists(oneSQL->dbFileTmp)) rt::Files::remove(oneSQL->dbFileTmp);
}

// --- save transfer between devices ---------------------------------------------------------

namespace {
const std::string kTransferLog = "MySqlLite";
}  // namespace

// Defined here, where MyHTTP is a complete type, as the unique_ptr in http_ needs in order to
// delete it.
MySqlLite::~MySqlLite() = default;

void MySqlLite::setTransferPeer(std::string domain, int appID) {
    transferDomain_ = std::move(domain);
    transferAppId_ = std::to_string(appID);
    // The next transfer speaks to the host named now; one under way keeps its connection.
    if (http_ && !http_->is_setuzokuchu()) http_.reset();
}

// The connection is made on first use with the domain set by then, so setTransferPeer has to come
// before the first transfer.
MyHTTP& MySqlLite::http() {
    if (!http_) http_ = std::make_unique<MyHTTP>(transferDomain_);
    return *http_;
}

std::string MySqlLite::appId() const {
    return transferAppId_;
}

void MySqlLite::sendSaveData(SendResult callback) {
    // A store out of use, or one whose file an import has replaced, has no save of its own to
    // send.
    if (http().is_setuzokuchu() || oneSQL->openErrFlg != OneSQL::OPEN_OK || torikomiSaikidou) {
        if (callback) callback(0, "", "");
        return;
    }
    savekey.clear();
    rand_id.clear();
    // The old key and id are blanked before new ones are asked for, so that a failed attempt does
    // not leave an earlier grant in the save.
    data["savekey"] = "";
    data["rand_id"] = "";
    flush();
    // An empty id counts as none: the facade then draws a new one and saves it.
    const Value& user = data.get("kv_user_id");
    if (!user.isNothing() && user.toText().empty()) data["kv_user_id"] = Value::null();
    rt::URLVariables fields{{"app_id", appId()}, {"kv_user_id", UserId::get(this)}};
    // Stored only after the guard above: a refused call must not replace the callback of a
    // transfer under way.
    sendCallback_ = std::move(callback);
    http()._request("ikou_ver2/get_savekey.php?", fields,
                    [this](const MyHTTPAnswer& a) { get_savekey_response(a); });
}

void MySqlLite::get_savekey_response(const MyHTTPAnswer& a) {
    if (!a.ok() || a.get("savekey").empty() || a.get("rand_id").empty()) {
        Log::logWarning(kTransferLog, "sendSaveData() @ 転送キーを取得できませんでした。");
        return sendAnswer(0);
    }
    savekey = a.get("savekey");
    rand_id = a.get("rand_id");
    // The receiving device compares these two rows with what the player typed, so they must be in
    // the database before the backup is copied and read.
    data["savekey"] = savekey;
    data["rand_id"] = rand_id;
    // The upload is the backup file: one that missed the latest writes would send an older save.
    if (!flush() || !oneSQL->backupEXE()) {
        Log::logWarning(kTransferLog, "sendSaveData() @ バックアップを作れませんでした。");
        return sendAnswer(0);
    }
    auto bytes = rt::Files::readAll(oneSQL->dbFileBackup);
    if (!bytes || bytes->empty()) {
        Log::logWarning(kTransferLog, "sendSaveData() @ バックアップを読めませんでした。");
        return sendAnswer(0);
    }
    rt::URLVariables fields{{"jsonStr", rt::Base64::encode(*bytes)},
                            {"savekey", savekey},
                            {"rand_id", rand_id},
                            {"app_id", appId()}};
    http()._request("ikou_ver2/save_json.php?", fields,
                    [this](const MyHTTPAnswer& r) { save_json_response(r); });
}

void MySqlLite::save_json_response(const MyHTTPAnswer& a) {
    // The uploaded save names the granted key and id: an answer naming others could never be
    // picked up.
    const bool ok = a.ok() && a.get("savekey") == savekey && a.get("rand_id") == rand_id;
    if (!ok) Log::logWarning(kTransferLog, "sendSaveData() @ アップロードに失敗しました。");
    sendAnswer(ok ? 1 : 0);
}

void MySqlLite::sendAnswer(int ok) {
    // The member is emptied before the call, so the callback may start another transfer and its
    // new callback is not wiped out here.
    SendResult cb = std::move(sendCallback_);
    sendCallback_ = nullptr;
    if (cb) cb(ok, ok ? savekey : "", ok ? rand_id : "");
}

// Asks the host about a key and id without using the store's files, so savekey and rand_id are
// left alone and the state of the database is not checked.
void MySqlLite::sendSaveCan(const std::string& key, const std::string& id,
                            TransferResult callback) {
    rt::URLVariables fields{{"savekey", key}, {"rand_id", id}, {"app_id", appId()}};
    if (http().is_setuzokuchu()) {
        if (callback) callback(0);
        return;
    }
    canCallback_ = std::move(callback);
    http()._request("ikou_ver2/save_can.php?", fields,
                    [this](const MyHTTPAnswer& a) { save_can_response(a); });
}

void MySqlLite::save_can_response(const MyHTTPAnswer& a) {
    TransferResult cb = std::move(canCallback_);
    canCallback_ = nullptr;
    if (cb) cb(a.ok() ? 1 : 0);
}

void MySqlLite::getSaveData(const std::string& key, const std::string& id,
                            TransferResult callback) {
    // While the store is out of use, or an import awaits the restart, its files stay as they are.
    if (http().is_setuzokuchu() || oneSQL->openErrFlg != OneSQL::OPEN_OK || torikomiSaikidou) {
        if (callback) callback(0);
        return;
    }
    savekey = key;
    rand_id = id;
    getCallback_ = std::move(callback);
    rt::URLVariables fields{{"savekey", key}, {"rand_id", id}, {"app_id", appId()}};
    http()._request("ikou_ver2/save_get.php", fields,
                    [this](const MyHTTPAnswer& a) { get_json_response(a); });
}

void MySqlLite::get_json_response(const MyHTTPAnswer& a) {
    if (!a.ok()) return getAnswer(0, "the download was refused or failed");
    if (a.get("savekey") != savekey || a.get("rand_id") != rand_id)
        return getAnswer(0, "the answer names another transfer key or id");
    const std::string& text = a.get("jsonStr");
    // Base64 turns 3 bytes into 4 characters, and adding 2 rounds up to whole groups: 3145728
    // bytes give 1048576 groups, or 4194304 characters. Longer text is refused before memory is
    // spent on decoding it.
    if (text.size() > (ImportedSave::MAX_BYTES + 2) / 3 * 4)
        return getAnswer(0, "the save is too large");
    // A failed install puts the backup back in place of the live file: it must be current.
    if (!oneSQL->backupEXE()) return getAnswer(0, "the backup could not be made");
    auto bytes = rt::Base64::decode(text);
    if (!bytes || bytes->empty()) return getAnswer(0, "the save is not valid Base64");
    tmoFileDelete();
    const std::string& tmp = oneSQL->dbFileTmp;
    if (!rt::Files::writeAll(tmp, std::string(bytes->begin(), bytes->end())))
        return getAnswer(0, "the save could not be written");
    if (!import_.check(tmp, tableName, savekey, rand_id)) return getAnswer(0, import_.error);
    // The confirmation request carries the file as read back from disk, so the host is shown what
    // was really stored here.
    auto written = rt::Files::readAll(tmp);
    if (!written) return getAnswer(0, "the save could not be read back");
    rt::URLVariables fields{{"jsonStr", rt::Base64::encode(*written)},
                            {"savekey", savekey},
                            {"rand_id", rand_id},
                            {"app_id", appId()}};
    // Nothing may reach the live file between the host's confirmation and the install.
    _close();
    // With the database closed, each failure path from here on has to reopen it before answering;
    // success does not reopen it, as a restart follows.
    if (!http()._request("ikou_ver2/save_check.php?", fields,
                         [this](const MyHTTPAnswer& r) { save_check_response(r); })) {
        _open();
        return getAnswer(0, "the confirmation could not be sent");
    }
}

void MySqlLite::save_check_response(const MyHTTPAnswer& a) {
    if (!a.ok()) {
        _open();
        return getAnswer(0, "the host did not confirm the save");
    }
    if (!installImport()) {
        _open();
        return getAnswer(0, "the save could not be installed");
    }
    // Set before the last request and the answer: from here on flush returns early, so the old
    // values in data cannot overwrite the new file.
    torikomiSaikidou = true;
    rt::URLVariables fields{{"savekey", savekey}, {"rand_id", rand_id}, {"app_id", appId()}};
    // The install is done by now, so the host's answer to this notice changes nothing and is
    // ignored.
    http()._request("ikou_ver2/save_comp.php?", fields, [](const MyHTTPAnswer&) {});
    getAnswer(1);
}

bool MySqlLite::installImport() {
    const std::string staging = stagingFile();
    // The new database is built from the checked rows in a separate file, so a failed build leaves
    // the live file untouched.
    if (!import_.writeTo(staging, tableName)) return false;
    const std::string& live = oneSQL->dbFile;
    bool ok = true;
    // A journal left beside the old file would be played back into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        ok = ok && rt::Files::remove(live + suffix);
    ok = ok && rt::Files::copy(staging, live);
    rt::Files::remove(staging);
    if (!ok) return false;
    // A second object does this check because check clears its own rows, and import_.rows is still
    // needed for the count.
    ImportedSave readBack;
    if (readBack.check(live, tableName, savekey, rand_id) &&
        readBack.rows.size() == import_.rows.size())
        return true;
    // Every connection is closed here, so the backup can safely take the live file's place.
    Log::logError(kTransferLog, "getSaveData() @ 取り込んだデータを確認できません。元に戻します。");
    rt::Files::copy(oneSQL->dbFileBackup, live);
    return false;
}

// Once a download has started, both outcomes end here. The reason goes only to the log, and the
// temporary file and the rows are dropped before the callback runs.
void MySqlLite::getAnswer(int ok, const std::string& reason) {
    tmoFileDelete();
    import_.rows.clear();
    if (!ok) Log::logWarning(kTransferLog, "getSaveData() @ 取り込みを中止しました: " + reason);
    TransferResult cb = std::move(getCallback_);
    getCallback_ = nullptr;
    if (cb) cb(ok);
}
