/*
 * Builds the overlay's Japanese messages from fixed text and the caller's numbers, dates and error
 * details. The restart steps are shared by the master data and save data failures, and the save
 * data message adds a third step when a backup date is given. Inserted texts go in unescaped, so
 * markup in them reaches the overlay as HTML.
 */
#include "state/store/StoreMessages.h"

#include <ctime>

#include "util/Str.h"

namespace {
const std::string kRestart1 = "<br> 【手順その１】<br>アプリを再起動してください。<br>";
// Numbered as step two, so it has to follow kRestart1; the restore text in saveDataFailure
// continues with step three.
const std::string kRestart2 =
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";
const std::string kIdeographicSpace = "\u3000";

std::string bytes(std::uint64_t n) {
    return Str::numberFormat(static_cast<double>(n));
}
}  // namespace

std::string StoreMessages::freeSpace(std::uint64_t freeBytes) {
    return "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" +
           bytes(freeBytes) + " byte";
}

std::string StoreMessages::masterFailure(int code) {
    return "<br> エラーコード：" + std::to_string(code) + kIdeographicSpace +
           "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" +
           kRestart1 + kRestart2;
}

std::string StoreMessages::saveDataFailure(int code, const std::string& backupDate) {
    std::string text =
        "<br> エラーコード：" + std::to_string(code) + kIdeographicSpace + "\t" +
        "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kRestart1 +
        kRestart2;
    if (backupDate.empty()) return text;
    return text +
           "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>"
           "バックアップデータを使用します。<br>" +
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" +
           backupDate + "】 までのデータになります。以降のデータは消失します。<br>" +
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

std::string StoreMessages::writeFailure(std::uint64_t freeBytes) {
    return "データの書き込みに失敗しました。<br>"
           "ストレージの空き容量が不足している可能性があります。"
           "<br>残容量：" +
           bytes(freeBytes) + " byte";
}

std::string StoreMessages::sqlFailure(int number, const std::string& message,
                                      const std::string& description) {
    return "SQLエラー<br>-------------------<br>" + std::string("<br>") + std::to_string(number) +
           "<br>" + message + "<br>" + description;
}

std::string StoreMessages::dateText(std::int64_t modificationTimeNs) {
    // Integer division drops the fraction of a second: 1500000000 ns becomes 1 s.
    std::time_t t = static_cast<std::time_t>(modificationTimeNs / 1000000000);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 2 give 2024 and 3. Numbers are not
    // padded with zeros.
    return std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) + "月" +
           std::to_string(tm.tm_mday) + "日 " + std::to_string(tm.tm_hour) + "時" +
           std::to_string(tm.tm_min) + "分" + std::to_string(tm.tm_sec) + "秒";
}

std::string StoreMessages::logText(const std::string& html) {
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        if (html.compare(i, 4, "<br>") == 0) {
            // No blank is added at the start or after another blank, so "a<br><br>b" becomes "a
            // b".
            if (!out.empty() && out.back() != ' ') out += ' ';
            i += 4;
        } else {
            out += html[i++];
        }
    }
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}
