#pragma once

#include "screens/Popup.h"

// "Use this item?": its picture, name, description and the count left; yes makes the scene
// apply it.
class ItemUseKakuninPop : public Popup {
  public:
    static constexpr int BTN_USE = 1;
    static constexpr int BTN_CLOSE = 2;

    ItemUseKakuninPop();
    void _start(IFPopupScene* scene, int itemNo);
    void serve(int bit) override;
    int getUseItemNo() const { return useItemNo; }
    // "残り" with the count in colour, and the item's counting word.
    static std::string itemNumHtml(int itemNo, int count);

  private:
    // Shows the icon in its description's room for it (only when wanted and there is room).
    static void placeIcon(rt::DisplayObject& icon, rt::TextField* description, bool wanted);

    int useItemNo = 0;
};
