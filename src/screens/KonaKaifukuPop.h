#pragma once

#include <array>

#include "screens/Popup.h"

// The powder refill: the time still to wait and a bowl of batter; each stir takes some
// seconds off the wait, and a video offer ends it at once.
class KonaKaifukuPop : public Popup {
  public:
    static constexpr int BTN_BOWL = 1;
    static constexpr int BTN_DOUGA = 2;
    static constexpr int BTN_CLOSE = 4;
    // Seconds one stir takes off the wait.
    static constexpr int STIR_SECONDS = 3;
    static constexpr int BOWL_REST_FRAME = 2;
    // The whisk's place inside the bowl by the bowl's frame (entry 0 is never read).
    static constexpr std::array<double, 21> AWADATEKI_X = {
        -91.45, -91.45, -91.45, -83.45, -74.45, -65.45, -55.5,  -47.5,  -41.65, -40.65, -39.65,
        -45.65, -51.65, -61.65, -70.65, -80.65, -88.65, -95.45, -98.45, -97.45, -94.45};
    static constexpr std::array<double, 21> AWADATEKI_Y = {3.2, 3.2,  3.2,  -3.8, -6.8, -8, -3.8,
                                                           2.2, 11.2, 19.2, 31.2, 39.2, 47, 50,
                                                           52,  50,   44.2, 36.2, 27,   18, 8};

    KonaKaifukuPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
    // The whisk follows the bowl; a pending stir starts once the bowl rests.
    void play_loop() override;
    // "あと mm:ss" and the meter at the wait's share of the whole wait.
    void meterUpdate();
    void secondUpdate() override { meterUpdate(); }
    void setTapFlg(bool on) { tapFlg = on; }
    bool bowlAtRest() const;

  private:
    void placeAwadateki(int frame);
    bool tapFlg = false;
};
