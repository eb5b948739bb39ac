/*
 * Shows the orb at 40% of its drawn size and keeps it and its children out of touch handling.
 */
#include "clips/ExpMC.h"

#include "ui/PieceRelease.h"

void ExpMC::bindSymbol() {
    rt::Library::get().bind<ExpMC>("ExpMC");
}

ExpMC::ExpMC() : rt::Clip("ExpMC") {
    setScaleX(0.4);
    setScaleY(0.4);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void ExpMC::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
