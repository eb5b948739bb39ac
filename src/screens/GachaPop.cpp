/*
 * Lists the slot's prizes and keeps the spin button in step with the time left in gachaInterval.
 * _start() fills the texts once and calls timeUpdate(), which secondUpdate() then repeats for as
 * long as the popup is ticked. Pressing spin does not spin yet: it opens GachaDougaPop, which
 * makes the choice and closes this popup too.
 */
#include "screens/GachaPop.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "runtime/display/TextField.h"
#include "screens/GachaDougaPop.h"
#include "screens/ItemPop.h"
#include "screens/ItemText.h"
#include "screens/PopupHost.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Sutility.h"

GachaPop::GachaPop() : Popup("GachaPop", {"mawasuButton", "closeButton"}) {}

void GachaPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    // Items count from 1, and entry 0 of TEXT_NAMES is an empty placeholder.
    for (int i = 1; i <= StatusManager::ITEM_MAX; ++i)
        if (auto* t = text(ItemPop::TEXT_NAMES[static_cast<std::size_t>(i)]))
            t->setHtmlText(ItemText::html(i, 23));
    if (auto* t = text("tenpuraText"))
        t->setHtmlText(ItemText::html(TENPURA_NAME, TENPURA_SETSUMEI, 23));
    timeUpdate();
    if (main_ && main_->adManager) main_->adManager->closeFooter();
    enableControl("closeButton", true);
}

void GachaPop::close() {
    Popup::close();
    if (main_ && main_->adManager) main_->adManager->showFooter();
}

void GachaPop::timeUpdate() {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (!sm) return;
    const bool waiting = sm->gachaInterval > 0;
    if (auto* waku = part("mc.meterWaku")) waku->setVisible(waiting);
    // The bar and the time text are children of meterWaku, so they need no update while it is
    // hidden. The bar's scale is the share of the wait still left: half of GACHA_INTERVAL_MAX
    // gives 0.5, and a longer interval is held at 1.
    if (waiting) {
        if (auto* bar = part("mc.meterWaku.meter"))
            bar->setScaleX(std::min(
                1.0, static_cast<double>(sm->gachaInterval) / StatusManager::GACHA_INTERVAL_MAX));
        if (auto* t = dynamic_cast<rt::TextField*>(part("mc.meterWaku.gachaIntervalText")))
            t->setText(Sutility::secHenkan(sm->gachaInterval));
    }
    if (rt::Clip* spin = control("mawasuButton")) spin->gotoAndStop(waiting ? 2 : 1);
    enableControl("mawasuButton", !waiting);
    if (auto* bubble = part("mc.fukidashi")) bubble->setVisible(!waiting);
}

void GachaPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    switch (bit) {
        case BTN_MAWASU:
            GameServices::playSE("se_button");
            scene->popups().open<GachaDougaPop>();
            return;
        case BTN_CLOSE:
            GameServices::playSE("se_button");
            close();
            return;
        default:
            return;
    }
}
