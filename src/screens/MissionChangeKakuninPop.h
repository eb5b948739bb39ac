#pragma once

#include "screens/Popup.h"

// Asks whether to give up the running mission for a new one of another kind; its question is
// part of its art.
class MissionChangeKakuninPop : public Popup {
  public:
    static constexpr int BTN_YES = 1;
    static constexpr int BTN_NO = 2;

    MissionChangeKakuninPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
};
