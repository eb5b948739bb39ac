#pragma once

#include "screens/KisekaeItemPop.h"

// Buying a dress-up item for one hour of the pot's income. The price is fixed when the popup
// opens; the buy button follows the money once a second.
class KisekaeBuyPop : public KisekaeItemPop {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_BUY = 2;
    static constexpr double PRICE_SECONDS = 3600;

    KisekaeBuyPop();
    void _start(IFPopupScene* scene, int kind, int no);
    void serve(int bit) override;
    // Also redraws the dress-up list below, which shows the item as owned after a purchase.
    void close() override;
    // The purchase: paid only with the money there now, then owned (not worn), the list
    // redrawn, the popup closed and the collecting records advanced. False when nothing was
    // bought.
    bool kisekaeBuy();
    // The buy button usable exactly while the money covers the price.
    void buttonUpdate();
    void secondUpdate() override { buttonUpdate(); }

    // One hour of the pot's income, without the tenfold of the special oil.
    static double priceFor(double spec, int oilTime);
    double getPrice() const { return price_; }

  private:
    double price_ = 0;
};
