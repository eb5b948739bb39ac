/*
 * Renames saved keys inside the caller's own map. migrate points data at that map, reads the
 * stored batch number from it and calls the entries of batchList from that index on. The helpers
 * all work through data, so it has to be set before getBatchNo or a batch runs.
 */
#include "state/Migration.h"

#include "state/store/ValueCompare.h"

Migration::Migration(bool enableDebugLog, IFLogger* logger)
    : BaseClass("Migration", enableDebugLog, logger) {
    batchList = {&Migration::doBatch000};
}

SaveData& Migration::migrate(SaveData& map) {
    data = &map;
    batchNo = getBatchNo();
    // The index is the batch's number: with 1 stored, entry 0 is skipped and an entry 1 would run.
    // Entries must therefore keep their places.
    for (std::size_t i = 0; i < batchList.size(); ++i)
        if (static_cast<int>(i) >= batchNo) (this->*batchList[i])();
    return map;
}

int Migration::getBatchNo() const {
    return data->has("System.MigrationNo") ? data->get("System.MigrationNo").toInt() : 0;
}

void Migration::moveKey(const std::string& newKey, const std::vector<std::string>& oldKeys,
                        const Value& fallback) {
    SaveData& d = *data;
    for (const auto& oldKey : oldKeys) {
        if (!d.has(oldKey)) continue;
        // The first key present in list order wins and replaces whatever newKey held.
        d[newKey] = d.get(oldKey);
        for (const auto& old : oldKeys)
            if (d.has(old)) d[old] = Value::null();
        return;
    }
    if (d.get(newKey).isNothing()) d[newKey] = fallback;
}

void Migration::moveFlag(const std::string& newKey, const std::string& oldKey) {
    SaveData& d = *data;
    if (d.has(oldKey)) {
        d[newKey] = ValueCompare::looseEquals(d.get(oldKey), Value(1));
        d[oldKey] = Value::null();
    } else if (d.get(newKey).isNothing()) {
        d[newKey] = false;
    }
}

void Migration::doBatch000() {
    moveKey("System.LastLaunch", {"System.LastAppData", "lastAppData"}, Value(0));
    moveKey("System.EventUserKubun", {"event_user_kubun"}, Value(0));
    moveFlag("System.PnPushFlg", "pushFlg");
    moveFlag("System.NoAds", "noad");
    moveKey("System.KVUserId", {"system_kv_user_id"}, Value(""));
    moveKey("System.RefundCount", {"system_refund_count"}, Value(0));
    (*data)["System.MigrationNo"] = 1;
}
