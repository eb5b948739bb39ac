#include "app/Boot.h"

#include <memory>

#include "app/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Runtime.h"

void pelmoraBoot() {
    // Until the application root lands: the loading curtain, played through its fade so that
    // driver step N shows the curtain's frame N (it rests at frame 1 on the first step).
    auto curtain = rt::Library::get().createAs<rt::Clip>("Loading");
    if (!curtain) {
        Log::logError("Boot", "the library has no Loading symbol");
        return;
    }
    rt::Runtime::get().stage().addChild(curtain);
    auto ticks = std::make_shared<int>(0);
    auto id = std::make_shared<rt::ListenerId>(0);
    rt::Clip* c = curtain.get();
    *id = curtain->addEventListener(
        rt::Event::ENTER_FRAME,
        [c, ticks, id](rt::Event&) {
            if (++*ticks < 2) return;
            c->removeEventListener(rt::Event::ENTER_FRAME, *id);
            c->gotoAndPlay(2);
        },
        false, curtain->token());
}
