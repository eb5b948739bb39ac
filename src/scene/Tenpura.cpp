#include "scene/Tenpura.h"

#include "runtime/display/Bitmap.h"

namespace {
const char* const kEffects[] = {
    "awa1",      "awa2",      "awa3",     "kona", "gokou", "mergeMaeGokou", "newTenpuraGokou",
    "bukubuku1", "bukubuku2", "bukubuku3"};
const char* const kUntouchable[] = {"kona",     "gokou", "mergeMaeGokou", "newTenpuraGokou",
                                    "star",     "abura", "bukubuku1",     "bukubuku2",
                                    "bukubuku3"};
}  // namespace

Tenpura::Tenpura() : rt::Clip("Tenpura") {
    for (const char* holder : {"tenpuraA", "tenpuraB"}) {
        if (auto* h = child<rt::Container>(holder)) {
            h->removeChildren();
            h->addChild(rt::make<rt::Bitmap>());
            h->setMouseEnabled(false);
            h->setMouseChildren(false);
        }
    }
    if (auto* b = getChildByName("tenpuraB")) b->setVisible(false);
    for (const char* name : kEffects)
        if (auto* e = getChildByName(name)) e->setVisible(false);
    for (const char* name : {"awa1", "awa2", "awa3"})
        if (auto* e = child<rt::Clip>(name)) e->gotoAndStop(1);
    for (const char* name : kUntouchable)
        if (auto* e = child<rt::Container>(name)) {
            e->setMouseEnabled(false);
            e->setMouseChildren(false);
        }
    setMouseEnabled(false);
}
