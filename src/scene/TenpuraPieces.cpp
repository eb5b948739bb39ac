/*
 * Copies a piece's level, position and visibility into a saved record, and builds new pieces and
 * level signs for a load.
 */
#include "scene/TenpuraPieces.h"

#include "clips/LevelHyouji.h"
#include "clips/Tenpura.h"

IFStatePieces::Saved TenpuraPieces::saved(const Tenpura* piece) const {
    // No piece gives a default record.
    if (!piece) return {};
    return {piece->level, piece->x(), piece->y(), piece->visible()};
}

std::shared_ptr<Tenpura> TenpuraPieces::makeTenpura(const Saved& saved) const {
    auto piece = rt::make<Tenpura>();
    piece->level = saved.level;
    piece->setX(saved.x);
    piece->setY(saved.y);
    return piece;
}

std::shared_ptr<LevelHyouji> TenpuraPieces::makeLevelHyouji() const {
    return rt::make<LevelHyouji>();
}
