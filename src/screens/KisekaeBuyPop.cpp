/*
 * Sells one dress-up item. Opening fixes the price from the current income rate; after that
 * buttonUpdate compares it with the money, and kisekaeBuy tests ownership and payment again before
 * it marks the item. Both a purchase and a plain close have the dress-up list redraw itself if its
 * stat is above 0.
 */
#include "screens/KisekaeBuyPop.h"

#include <span>

#include "runtime/display/TextField.h"
#include "screens/KisekaePop.h"
#include "screens/PopupHost.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "KisekaeBuyPop";

StatusManager* gameState(GameServices* m) {
    return m && m->pro ? m->pro->statusManager.get() : nullptr;
}
}  // namespace

KisekaeBuyPop::KisekaeBuyPop() : KisekaeItemPop("KisekaeBuyPop", {"closeButton", "buyButton"}) {}

// While oilTime is above 0 the rate is first divided by ten: a spec of 50 costs 50 / 10 * 3600 =
// 18000 with oil running and 180000 without it.
double KisekaeBuyPop::priceFor(double spec, int oilTime) {
    return (oilTime > 0 ? spec / 10 : spec) * PRICE_SECONDS;
}

void KisekaeBuyPop::_start(IFPopupScene* scene, int kind, int no) {
    startOn(scene, kind, no);
    StatusManager* sm = gameState(main_);
    price_ = sm ? priceFor(sm->spec, sm->oilTime) : 0;
    showItem();
    if (auto* t = text("waku.kisekaeItemPriceText"))
        t->setHtmlText(Tutility::moneyPlainForm(Tutility::convertMoneyStyle(price_, true)));
    buttonUpdate();
    enableControl("closeButton", true);
}

void KisekaeBuyPop::buttonUpdate() {
    StatusManager* sm = gameState(main_);
    const bool enough = sm && sm->money >= price_;
    if (rt::Clip* b = control("buyButton")) b->gotoAndStop(enough ? 1 : 2);
    enableControl("buyButton", enough);
}

bool KisekaeBuyPop::kisekaeBuy() {
    StatusManager* sm = gameState(main_);
    if (!sm) return false;
    // The span views the manager's own states, so the write below changes the game state directly.
    // Valid numbers run from 1 to size - 1; a negative one turns into a huge value in the cast and
    // fails the same range test.
    const std::span<int> states = sm->kisekaeItems(getKisekaeItemType());
    const auto no = static_cast<std::size_t>(getKisekaeItemNo());
    if (no < 1 || no >= states.size()) return false;
    // Paid only with the money there now, and never for an item already owned.
    if (states[no] > 0) {
        Log::logWarning(kLogName, "kisekaeBuy() @ もう持っている着せ替えです。");
        close();
        return false;
    }
    // Payment comes before the write, so a refusal leaves the item unowned and the popup open,
    // with its button brought up to date.
    if (!sm->pay(price_)) {
        Log::logWarning(kLogName, "kisekaeBuy() @ お金が足りません。");
        buttonUpdate();
        return false;
    }
    // 1 means owned but not worn; KisekaePop sets 2 for the worn item.
    states[no] = 1;
    if (KisekaePop* book = owner() ? owner()->popups().get<KisekaePop>() : nullptr;
        book && book->stat > 0)
        book->pageUpdate();
    close();
    for (int n : {31, 32}) sm->addJissekiTassei(n, 1);
    return true;
}

void KisekaeBuyPop::close() {
    Popup::close();
    if (KisekaePop* book = owner() ? owner()->popups().get<KisekaePop>() : nullptr;
        book && book->stat > 0)
        book->pageUpdate();
}

void KisekaeBuyPop::serve(int bit) {
    GameServices::playSE("se_button");
    if (bit == BTN_CLOSE) close();
    if (bit == BTN_BUY) kisekaeBuy();
}
