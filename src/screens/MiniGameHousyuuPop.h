#pragma once

#include "screens/Popup.h"

// The prize a mini game's score earned, paid as the popup opens: kind 1 the game's money once
// more, kind 2 one AgeZanmai ticket, kind 3 one VadAde ticket.
class MiniGameHousyuuPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int KIND_MONEY = 1;

    MiniGameHousyuuPop();
    void _start(IFPopupScene* scene, int kind);
    void serve(int bit) override { closeOnFirstControl(bit); }
    int getKind() const { return kind_; }

  private:
    int kind_ = 0;
};
