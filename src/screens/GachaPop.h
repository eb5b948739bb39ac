#pragma once

#include "screens/Popup.h"

// The slot's prize list and its cool-down: while the slot waits the spin button is disabled
// and a meter counts down; the footer banner is hidden while the popup is open.
class GachaPop : public Popup {
  public:
    static constexpr int BTN_MAWASU = 1;
    static constexpr int BTN_CLOSE = 2;
    static inline const std::string TENPURA_NAME = "天ぷら";
    static inline const std::string TENPURA_SETSUMEI = "天ぷらレシピから1コゲット";

    GachaPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
    // Plays the closing part, shows the footer banner again and takes no more input.
    void close() override;
    // The meter, "mm:ss" and the spin button from the time left.
    void timeUpdate();
    void secondUpdate() override { timeUpdate(); }
};
