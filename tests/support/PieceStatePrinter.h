#pragma once

#include <ostream>

#include "clips/PieceState.h"

// Failure messages show a piece state by its number.
inline void PrintTo(PieceState s, std::ostream* os) {
    *os << static_cast<int>(s);
}
