#pragma once

#include "state/IFStatePieces.h"

// The game state's view of the pot's pieces: what it saves of a piece, and new pot pieces with
// their level signs at a load.
class TenpuraPieces final : public IFStatePieces {
  public:
    Saved saved(const Tenpura* piece) const override;
    std::shared_ptr<Tenpura> makeTenpura(const Saved& saved) const override;
    std::shared_ptr<LevelHyouji> makeLevelHyouji() const override;
};
