#pragma once

#include <cmath>
#include <string>

#include "clips/Gacha.h"
#include "clips/Zadizozir.h"
#include "runtime/display/TextField.h"
#include "screens/Popup.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/SoundMaster.h"

// The toys around the pot (the radish, the items, the slot and the mini game) in the real game,
// with the helpers their tests share.
class ToysFixture : public MainSceneFixture {
  protected:
    Zadizozir* radish() { return scene()->zadizozir; }
    Gacha* slot() { return scene()->gacha; }
    rt::Point stageOf(const rt::DisplayObject* o) { return o->localToGlobal({0, 0}); }

    // When a sound last started (0 if never), so a test can tell it played.
    double played(const std::string& id) {
        return root->soundMaster->sm->mySoundSEArr.at(id)->lastPlayTime();
    }

    // Fills the pot up to `count` idle pieces of `level` around the ring.
    void fillPot(int count, int level = 1) {
        for (int i = scene()->getTenpuraNum(); i < count; ++i) {
            rt::Point p{320 + 190 * std::cos(i * 0.25), 554 + 190 * std::sin(i * 0.25)};
            scene()->addTenpura(level, &p);
        }
    }

    static std::string textOf(rt::DisplayObject* root, const std::string& path) {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(root, path));
        return t ? t->text() : "<none>";
    }
    static bool live(rt::DisplayObject* o) { return o && o->visible() && o->mouseEnabled(); }

    // Taps a popup's control and steps once.
    void tapControl(Popup& pop, const std::string& name) {
        stagewalk::tap(stagewalk::find(pop.control(name), "dummy"));
        step();
    }
    // Opens a popup of kind T and lets it rest open.
    template <class T, class... A>
    T* openRested(A&&... args) {
        T* p = scene()->popups().open<T>(std::forward<A>(args)...);
        step(12);
        return p;
    }
};
