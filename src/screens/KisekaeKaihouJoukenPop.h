#pragma once

#include <string>

#include "screens/KisekaeItemPop.h"

// What unlocks a dress-up item, with the player's progress where it can be counted; a secret
// item keeps its silhouette and its name hidden.
class KisekaeKaihouJoukenPop : public KisekaeItemPop {
  public:
    static constexpr int BTN_CLOSE = 1;

    KisekaeKaihouJoukenPop();
    void _start(IFPopupScene* scene, int kind, int no);
    void serve(int bit) override { closeOnFirstControl(bit); }

    // The progress added to the condition of an item ("" for none).
    static std::string progressText(int kind, int no, int recordLevel, int missionsDone);
};
