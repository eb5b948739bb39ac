#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A save database that came from the network, checked before anything of it is used, and
// written out again as a fresh database of our own. The file is opened read-only with
// SQLite's defensive settings; it must be whole (integrity check), hold exactly the store's
// table with its three columns and nothing else (no other table, trigger or view), carry only
// known type codes, and name the transfer key and id that the player typed.
class ImportedSave {
  public:
    struct Row {
        std::string key;
        std::string value;
        bool valueIsNull = false;
        std::string type;
    };

    // Larger downloads are refused before they are written.
    static constexpr std::size_t MAX_BYTES = 3 * 1024 * 1024;

    // Reads and checks the file; false, with the reason in `error`, when it does not pass.
    bool check(const std::string& path, const std::string& tableName, const std::string& savekey,
               const std::string& randId);
    // Writes the checked rows into a new database at path (replacing any file there) and
    // reads it back; false when that fails or the row count differs.
    bool writeTo(const std::string& path, const std::string& tableName) const;

    std::vector<Row> rows;
    std::string error;

    static bool isTypeCode(const std::string& code);
};
