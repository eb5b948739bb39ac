#pragma once

#include "screens/Popup.h"

class TitleScene;

// The title's friend invitation: its wording is in its art; the friend control opens the
// friend link and leaves the popup open.
class LinePop : public Popup {
  public:
    static constexpr int BTN_LINE = 1;
    static constexpr int BTN_CLOSE = 2;

    LinePop();
    void _start(TitleScene* scene);
    void _delete() override;
    TitleScene* titleScene() const { return titleScene_; }

  private:
    TitleScene* titleScene_ = nullptr;
};
