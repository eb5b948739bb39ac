#pragma once

#include "screens/Popup.h"

// The slot's offer: spin now, or watch a video for a lucky spin.
class GachaDougaPop : public Popup {
  public:
    static constexpr int BTN_MAWASU = 1;
    static constexpr int BTN_DOUGA = 2;
    static constexpr int BTN_CLOSE = 4;
    static inline const std::string TITLE_HTML =
        "今動画を見ると…<br><font color=\"#FF5684\">ラッキー天スロ</font>がまわせるヨ！";

    GachaDougaPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
};
