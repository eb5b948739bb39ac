#pragma once

#include "clips/MissionBoard.h"

// The sushi board: a counter and six plates, each showing the level it wants and taking one
// piece of that level, in any order.
class MissionSushiMC : public MissionBoard {
  public:
    static constexpr int DISH_MAX = 6;
    static constexpr int DISH_FALL_SOUND_FRAME = 11;

    MissionSushiMC();
    // Once the counter has come in, plates resting at frame 2 drop in, with their sound.
    void play_loop() override;
    // A new set: each plate's slot emptied and its picture showing its target level.
    void dishUpdate();
    // The six plates drop in.
    void dishFall();
    void boardUpdate() override { dishUpdate(); }

    std::vector<Tenpura*> slotPieces() const override;
    rt::Clip* slotFeedback(int i) const override;
    // Plate i, its target picture.
    rt::Clip* dishClip(int i) const;
    Tenpura* dishTenpura(int i) const;

    rt::Clip* base = nullptr;
    rt::Clip* dish = nullptr;

  protected:
    void onStart() override;
    void forgetParts() override;
};
