#include "clips/DummyMC.h"

#include "ui/PieceRelease.h"

void DummyMC::bindSymbol() {
    rt::Library::get().bind<DummyMC>("DummyMC");
}

DummyMC::DummyMC() : rt::Clip("DummyMC") {
    // The hit area is one target: a touch on its shape reports the area, and so its key.
    setMouseChildren(false);
}

void DummyMC::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
