#pragma once

#include "clips/MissionBoard.h"

// A board without slots that only shows what the mission asks (the radish and the combo
// missions): it pops in once with its sound and rests.
class MissionSignBoard : public MissionBoard {
  public:
    static constexpr int LAST_FRAME = 18;

  protected:
    explicit MissionSignBoard(const std::string& symbol);
    void onStart() override;
};
