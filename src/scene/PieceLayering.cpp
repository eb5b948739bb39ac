#include "scene/PieceLayering.h"

#include <utility>

std::vector<int> PieceLayering::pass(const std::vector<Piece>& bySlot) {
    const int n = static_cast<int>(bySlot.size());
    // Each distinct piece once (known by its place), and each slot's piece among them.
    std::vector<int> pieceOf(n, -1), place;
    for (int s = 0; s < n; ++s) {
        const int p = bySlot[s].place;
        if (p < 0) continue;
        int k = 0;
        while (k < static_cast<int>(place.size()) && place[k] != p) ++k;
        if (k == static_cast<int>(place.size())) place.push_back(p);
        pieceOf[s] = k;
    }
    for (int i = 0; i < n; ++i) {
        if (pieceOf[i] < 0) continue;
        const int li = place[pieceOf[i]];
        const double yi = bySlot[i].y;
        for (int j = 1; j < n; ++j) {
            if (j == i || pieceOf[j] < 0) continue;
            const int lj = place[pieceOf[j]];
            const double yj = bySlot[j].y;
            // A piece higher on the screen is drawn in front of one lower down.
            if ((li < lj && yi < yj) || (li > lj && yi > yj))
                std::swap(place[pieceOf[i]], place[pieceOf[j]]);
        }
    }
    std::vector<int> out(n, -1);
    for (int s = 0; s < n; ++s)
        if (pieceOf[s] >= 0) out[s] = place[pieceOf[s]];
    return out;
}
