/*
 * Checks the overlay's model without a display, and the exact texts shown on it. A presenter
 * callback stands in for the display and receives the model at each show(), while button presses
 * are made on the model directly. The texts are compared literally, down to line breaks and
 * separators, so a changed wording has to be changed here too.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <vector>

#include "state/store/SqlErrorOverlay.h"
#include "state/store/StoreMessages.h"

TEST(StateStoreOverlayTest, ALaterShowingReplacesMessageAndButton) {
    SqlErrorOverlay overlay;
    std::vector<std::string> presented;
    overlay.setPresenter([&](const SqlErrorOverlay& o) { presented.push_back(o.message()); });
    int first = 0, second = 0;
    overlay.show("one", "button", [&] { ++first; });
    overlay.show("two", "other", [&] { ++second; });
    // Only the latest action runs: the second show() dropped the first one.
    overlay.pressButton();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    overlay.show("three");
    EXPECT_FALSE(overlay.hasButton());
    overlay.pressButton();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(presented, (std::vector<std::string>{"one", "two", "three"}));

    // A display side that arrives after the failure still shows it.
    SqlErrorOverlay late;
    late.show("early");
    std::string shown;
    // Set after show(), the presenter is called at once with the pending message.
    late.setPresenter([&](const SqlErrorOverlay& o) { shown = o.message(); });
    EXPECT_EQ(shown, "early");
}

TEST(StateStoreOverlayTest, MessagesJoinTheirPiecesExactly) {
    EXPECT_EQ(
        StoreMessages::writeFailure(1234567),
        "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。"
        "<br>残容量：1,234,567 byte");
    EXPECT_EQ(StoreMessages::masterFailure(3),
              "<br> エラーコード：3\u3000マスターデータの読み込みに失敗しました。<br>"
              "下記の手順を実施して下さい。<br><br> 【手順その１】<br>アプリを再起動してください。"
              "<br><br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
              "端末の電源を再起動し、アプリを起動してください。<br>");
    const std::string save = StoreMessages::saveDataFailure(2, "2024年3月5日 9時7分3秒");
    // rfind() with position 0 is a starts-with test.
    EXPECT_EQ(save.rfind("<br> エラーコード：2\u3000\tセーブデータの読み込みに失敗しました。", 0),
              0u);
    EXPECT_NE(save.find("<br> 【手順その3】<br>"), std::string::npos);
    EXPECT_NE(save.find("バックアップは  【2024年3月5日 9時7分3秒】 までのデータになります。"
                        "以降のデータは消失します。<br><br>※ボタンを押した後は、<br>"
                        "画面が切り替わるまでしばらくお待ちください。"),
              std::string::npos);
    EXPECT_EQ(StoreMessages::sqlFailure(1, "SQL logic error", "no such table: x"),
              "SQLエラー<br>-------------------<br><br>1<br>SQL logic error<br>no such table: x");
}

TEST(StateStoreOverlayTest, DateTextHasNoLeadingZeros) {
    // The expected texts are in UTC, so the zone is fixed first; tzset() makes the C library take
    // it up.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-03-05 09:07:03 UTC
    EXPECT_EQ(StoreMessages::dateText(1709629623LL * 1000000000), "2024年3月5日 9時7分3秒");
    // The argument is in nanoseconds. This is the last second of 2024, so a zone or rounding error
    // would change the year.
    EXPECT_EQ(StoreMessages::dateText(1735689599LL * 1000000000), "2024年12月31日 23時59分59秒");
}
