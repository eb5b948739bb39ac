/*
 * Holds the strip still at its first and last frames through frame scripts, so the owner must
 * start it with a play call.
 */
#include "clips/JissekiNoticeMC.h"

#include "clips/JissekiMC.h"
#include "runtime/library/Library.h"
#include "ui/ClipHelpers.h"
#include "ui/PieceRelease.h"

void JissekiNoticeMC::bindSymbol() {
    rt::Library::get().bind<JissekiNoticeMC>("JissekiNoticeMC");
}

JissekiNoticeMC::JissekiNoticeMC() : rt::Clip("JissekiNoticeMC") {
    ClipHelpers::untouchable(this);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(totalFrames(), [this] { stop(); });
}

// Null when either nested part is absent, so callers must test it.
JissekiMC* JissekiNoticeMC::jissekiMC() const {
    auto* mc = child<rt::Clip>("mc");
    return mc ? mc->child<JissekiMC>("jissekiMC") : nullptr;
}

void JissekiNoticeMC::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
