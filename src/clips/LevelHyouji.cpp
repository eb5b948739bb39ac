/*
 * Starts the label hidden and without touches, so whoever owns it must make it visible; deletion
 * also clears the text pointer.
 */
#include "clips/LevelHyouji.h"

#include "ui/PieceRelease.h"

void LevelHyouji::bindSymbol() {
    rt::Library::get().bind<LevelHyouji>("LevelHyouji");
}

LevelHyouji::LevelHyouji() : rt::Clip("LevelHyouji") {
    levelText = child<rt::TextField>("levelText");
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void LevelHyouji::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
    levelText = nullptr;
}
