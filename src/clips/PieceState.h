#pragma once

// The states of a piece (`Tenpura::stateFlg`); each value is the state's number in the game's
// rules, so the numbers read the same in code, logs and tests.
enum class PieceState : int {
    Idle = 0,
    StockAppear = 1,         // a stock-ring piece comes up
    FlourDip = 11,           // the launch's hop into the flour
    FlightIntoPot = 12,      // the launch's flight
    Frying = 13,             // landed: raw gives way to fried
    MergeSwirl = 21,         // the old level swirls in
    Grow = 22,               // the new level grows
    Shrink = 23,             // and settles
    ChainCheck = 24,         // the scene looks for a chain target in this frame
    ChainTarget = 31,        // held in its slot while a chain piece flies to it
    ChainFlight = 32,        // flies to its chain target
    ChainMerge = 33,         // takes the target and merges again
    FlightToAutoMerge = 41,  // flies to the auto-merge place
    AtAutoMerge = 42,        // waits there
    Scatter = 43,            // flies to a put point, then idles
};

// Whether a finger may pick the piece up, from the pot or from a merge place: idle, or any state
// from the merge's growth on, except while held as a chain target. A piece still on its way in
// (stock appearance, launch, frying) or swirling into its merge is not taken.
constexpr bool catchable(PieceState s) {
    return s == PieceState::Idle || (s >= PieceState::Grow && s != PieceState::ChainTarget);
}

// A merge or chain is under way (the states from the swirl up to, not including, the auto-merge
// flights): while any pot piece is in one, the pot does not turn.
constexpr bool merging(PieceState s) {
    return s >= PieceState::MergeSwirl && s < PieceState::FlightToAutoMerge;
}
