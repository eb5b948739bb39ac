/*
 * A plain library clip; its flag lets repeated deletion reach PieceRelease just once.
 */
#include "scene/DummyMC.h"

#include "scene/PieceRelease.h"

void DummyMC::bindSymbol() {
    rt::Library::get().bind<DummyMC>("DummyMC");
}

DummyMC::DummyMC() : rt::Clip("DummyMC") {}

void DummyMC::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
