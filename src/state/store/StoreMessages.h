#pragma once

#include <cstdint>
#include <string>

// The texts of the save store's error overlay. Line breaks are written "<br>".
class StoreMessages {
  public:
    static inline const std::string RESTORE_BUTTON = "バックアップデータを使う";
    static inline const std::string MASTER_MISSING = "マスターデータが存在しません";
    static inline const std::string RESTORE_SUCCEEDED =
        "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。";
    static inline const std::string RESTORE_FAILED = "バックアップデータから復旧できませんでした。";

    static std::string freeSpace(std::uint64_t freeBytes);
    static std::string masterFailure(int code);
    // With the backup's date text the message offers the restore; without a backup file
    // (empty date) it ends after the restart steps, since there is nothing to restore.
    static std::string saveDataFailure(int code, const std::string& backupDate);
    static std::string writeFailure(std::uint64_t freeBytes);
    static std::string sqlFailure(int number, const std::string& message,
                                  const std::string& description);

    // A message as one log line: its line breaks become single blanks.
    static std::string logText(const std::string& html);

    // A file's modification time (ns since the epoch) in local time: "2024年3月5日 9時7分3秒".
    static std::string dateText(std::int64_t modificationTimeNs);
};
