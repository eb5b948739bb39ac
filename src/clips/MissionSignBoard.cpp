#include "clips/MissionSignBoard.h"

#include "app/Main.h"

MissionSignBoard::MissionSignBoard(const std::string& symbol) : MissionBoard(symbol) {
    setStops({2, LAST_FRAME});
}

void MissionSignBoard::onStart() {
    Main::playSE("se_miniGameArm");
    gotoAndPlay(3);
}
