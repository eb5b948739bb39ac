#include "state/store/MySqlLite.h"

#include <stdexcept>

#include "runtime/platform/Files.h"
#include "state/store/RowCodec.h"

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
    store->load();
    MySqlLite* raw = store.get();
    all[appPrefix] = std::move(store);
    if (!first()) first() = raw;
    return raw;
}

MySqlLite* MySqlLite::getInstance() {
    return first();
}

void MySqlLite::resetForTest() {
    instance_all().clear();
    first() = nullptr;
    OneSQL::resetForTest();
}

MySqlLite::MySqlLite(const std::string& prefix, OneSQL* layer)
    : appPrefix(prefix), oneSQL(layer), tableName("etc_data_" + prefix) {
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
        const std::string text = v.isText() ? v.text() : (v.isNothing() ? "" : v.toText());
        const std::string code = t.isText() ? t.text() : "P";
        Value decoded = RowCodec::decode(text, code);
        data[key] = decoded;
        dataLast[key] = std::move(decoded);
    }
}

bool MySqlLite::flush() {
    if (torikomiSaikidou) return false;
    return oneSQL->flush(data, dataLast, flushStatements);
}

void MySqlLite::backupEXE() {
    oneSQL->backupEXE();
}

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
