#pragma once

#include "screens/Popup.h"

// The powder refill's offer: a video that ends the wait at once.
class KonaKaifukuDougaKakuninPop : public Popup {
  public:
    static constexpr int BTN_DOUGA = 1;
    static constexpr int BTN_CLOSE = 2;

    KonaKaifukuDougaKakuninPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
};
