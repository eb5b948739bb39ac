#pragma once

#include "screens/Popup.h"

// How to play, page by page; the pages are the frames of its page clip `asobikataMC`, so the
// art decides how many there are.
class AsobikataPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_NEXT = 2;
    static constexpr int BTN_PREV = 4;

    int pageNo = 1;

    AsobikataPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
    void nextPage();
    void prevPage();
    int pageCount() const;

  private:
    void pageDisplay();
};
