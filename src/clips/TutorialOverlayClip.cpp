/*
 * Names an overlay after its symbol and, however often it is deleted, releases it only once.
 */
#include "clips/TutorialOverlayClip.h"

#include "ui/PieceRelease.h"

TutorialOverlayClip::TutorialOverlayClip(const std::string& symbol) : rt::Clip(symbol) {
    setName(symbol);
}

void TutorialOverlayClip::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
