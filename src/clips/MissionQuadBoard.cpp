/*
 * Looks up the slot pieces once, by path plus index from 0, and keeps null for one not found, so
 * callers must check each entry.
 */
#include "clips/MissionQuadBoard.h"

#include "clips/Tenpura.h"

MissionQuadBoard::MissionQuadBoard(const std::string& symbol, const std::string& slotPath)
    : MissionBoard(symbol) {
    for (int i = 0; i < PLACE_MAX; ++i) slots_[i] = partAs<Tenpura>(slotPath + std::to_string(i));
}

std::vector<Tenpura*> MissionQuadBoard::slotPieces() const {
    return {slots_.begin(), slots_.end()};
}

void MissionQuadBoard::forgetParts() {
    slots_.fill(nullptr);
}
