#pragma once

#include "screens/Popup.h"

class KisekaeItem;

// The common part of the three popups that offer one dress-up item not yet owned (buy, video,
// condition): the kind and the item they were opened on, and its picture cell.
class KisekaeItemPop : public Popup {
  public:
    int getKisekaeItemType() const { return kisekaeItemType_; }
    int getKisekaeItemNo() const { return kisekaeItemNo_; }

  protected:
    using Popup::Popup;
    // The common opening, then the kind and item kept.
    void startOn(IFPopupScene* scene, int kind, int no);
    KisekaeItem* cell() const;
    // The item's own picture at scale 1 and its name on one line (its first "@" dropped).
    void showItem();
    // The item's name on one line, or the name given.
    void showName(const std::string& name);

  private:
    int kisekaeItemType_ = 0;
    int kisekaeItemNo_ = 0;
};
