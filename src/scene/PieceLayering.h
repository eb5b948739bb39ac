#pragma once

#include <vector>

// The drawing order of the pot's idle pieces, worked out on their places among the scene's
// children without touching the scene: one pass compares each piece with every other one (the
// other from the second slot on) and swaps their places when the one behind stands higher on
// the screen, or the one in front lower. The first piece's place is read once for all of its
// comparisons, so one pass is not always a full sort; repeated every frame it settles on one.
class PieceLayering {
  public:
    struct Piece {
        double y = 0;
        // Its place among the children; -1 for a piece that takes no part.
        int place = -1;
    };
    // The place each slot's piece ends on (-1 for those that take no part): the same places
    // as before, shared out anew. A piece in two slots is one piece.
    static std::vector<int> pass(const std::vector<Piece>& bySlot);
};
