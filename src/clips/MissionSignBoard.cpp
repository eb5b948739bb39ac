/*
 * Rests at frame 2 until onStart plays it from 3 to LAST_FRAME.
 */
#include "clips/MissionSignBoard.h"

#include "ui/GameServices.h"

MissionSignBoard::MissionSignBoard(const std::string& symbol) : MissionBoard(symbol) {
    setStops({2, LAST_FRAME});
}

void MissionSignBoard::onStart() {
    GameServices::playSE("se_miniGameArm");
    gotoAndPlay(3);
}
