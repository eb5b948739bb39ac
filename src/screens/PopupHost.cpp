/*
 * Keeps the popups on the stage and drives them, one slot per kind.
 */
#include "screens/PopupHost.h"

#include "runtime/display/Container.h"

PopupHost::PopupHost(IFPopupScene& scene, rt::Container& stage) : scene_(scene), stage_(stage) {}

void PopupHost::place(const std::shared_ptr<Popup>& popup, rt::DisplayObject* marker) {
    const int at = marker ? stage_.getChildIndex(marker) : -1;
    // Taking the marker's own index puts the popup just below it: a marker at 4 moves to 5.
    if (at >= 0)
        stage_.addChildAt(popup, at);
    else
        stage_.addChild(popup);
}

void PopupHost::step() {
    // A popup opened from a serve is stepped in this same pass if its slot comes later, otherwise
    // in the next.
    for (std::size_t i = 0; i < Kinds::COUNT; ++i) {
        if (rules_[i]) rules_[i]();
        if (!slots_[i]) continue;
        if (slots_[i]->stat > 0) {
            // Its serve may open other popups; this one stays alive through its own action.
            std::shared_ptr<Popup> popup = slots_[i];
            popup->step();
            continue;
        }
        // The slot is emptied before the release, so the kind already counts as free during it.
        std::shared_ptr<Popup> done = std::move(slots_[i]);
        done->release();
    }
}

void PopupHost::secondUpdate() {
    for (const std::shared_ptr<Popup>& p : slots_)
        if (p && p->stat > 0) p->secondUpdate();
}
