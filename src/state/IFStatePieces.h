#pragma once

#include <memory>

class LevelHyouji;
class Tenpura;

// What the game state does with the scene's pieces it holds: it reads what it saves of them
// and rebuilds the pot's saved pieces at a load. The scene implements it.
class IFStatePieces {
  public:
    // What is saved of a piece: its level and place, and whether a plate shows it.
    struct Saved {
        int level = 0;
        double x = 0;
        double y = 0;
        bool visible = false;
    };

    virtual ~IFStatePieces() = default;

    // All zero and not visible for none.
    virtual Saved saved(const Tenpura* piece) const = 0;
    // A pot piece of the saved level at its saved place.
    virtual std::shared_ptr<Tenpura> makeTenpura(const Saved& saved) const = 0;
    virtual std::shared_ptr<LevelHyouji> makeLevelHyouji() const = 0;
};
