#include "app/Boot.h"

#include "app/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/library/Library.h"
#include "runtime/loop/Runtime.h"

void pelmoraBoot() {
    // Until the application root lands: the loading curtain, played through its fade.
    auto curtain = rt::Library::get().createAs<rt::Clip>("Loading");
    if (!curtain) {
        Log::logError("Boot", "the library has no Loading symbol");
        return;
    }
    rt::Runtime::get().stage().addChild(curtain);
    curtain->gotoAndPlay(2);
}
