#pragma once

#include "screens/Popup.h"

// The notices of the sorting mini game, each with one close button: the how-to page before the
// first game ever and the start notice before every later one.
class MiniGameNoticePop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    void _start(IFPopupScene* scene);
    void serve(int bit) override { closeOnFirstControl(bit); }

  protected:
    explicit MiniGameNoticePop(const std::string& symbol) : Popup(symbol, {"closeButton"}) {}
};

class MiniGameAsobikataPop : public MiniGameNoticePop {
  public:
    MiniGameAsobikataPop() : MiniGameNoticePop("MiniGameAsobikataPop") {}
};

class MiniGameStartPop : public MiniGameNoticePop {
  public:
    MiniGameStartPop() : MiniGameNoticePop("MiniGameStartPop") {}
};
