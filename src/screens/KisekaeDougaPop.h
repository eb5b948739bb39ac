#pragma once

#include "screens/KisekaeItemPop.h"

// A dress-up item offered for a reward video.
class KisekaeDougaPop : public KisekaeItemPop {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_DOUGA = 2;

    KisekaeDougaPop();
    void _start(IFPopupScene* scene, int kind, int no);
    void serve(int bit) override;
};
