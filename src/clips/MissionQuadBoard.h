#pragma once

#include <array>

#include "clips/MissionBoard.h"

// A board of four places that the current set's four targets fill: the bowl and the set meal
// place by place in order, the net in any order. Places: 0 top left, 1 top right, 2 bottom left,
// 3 bottom right, as the mission sign pictures the targets.
class MissionQuadBoard : public MissionBoard {
  public:
    static constexpr int PLACE_MAX = 4;

    std::vector<Tenpura*> slotPieces() const override;

  protected:
    // `slotPath` names the places' pieces without their number ("donburi.mc.tenpura").
    MissionQuadBoard(const std::string& symbol, const std::string& slotPath);
    void forgetParts() override;

  private:
    std::array<Tenpura*, PLACE_MAX> slots_{};
};
