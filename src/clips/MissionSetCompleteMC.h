#pragma once

#include <functional>
#include <string>

#include "clips/StagedClip.h"

class MissionBoard;

// A full board carried away by the UFO: a copy of the board at its final look, with the pieces
// the player put on it, rises into the UFO, which flies off. At its last frame the scene judges
// the set. Each board kind has its own clip and copy.
class MissionSetCompleteMC : public StagedClip {
  public:
    static constexpr int UFO_SOUND_FRAME = 93;

    void _start(IFMainScene* scene);
    void _delete() override;

  protected:
    // `copyName`: the copy's child in the clip's art. `sceneBoard`: the scene's board, when it is
    // of the kind that a board copy (bowl, set meal, net) copies; none for the sushi plates,
    // which copy the plates of the scene's sushi board.
    MissionSetCompleteMC(const std::string& symbol, const std::string& copyName,
                         std::function<MissionBoard*(MissionBoard*)> sceneBoard);
    bool frameCue(int frame) override;
    // Hidden and done: the scene judges the set.
    void onFinished() override;

  private:
    void copyBoard();
    void copySushiDishes();

    rt::DisplayObject* copy_ = nullptr;
    std::function<MissionBoard*(MissionBoard*)> sceneBoard_;
};
