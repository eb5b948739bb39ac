/*
 * Carries out the player's answer about swapping the mission: yes starts the new one through the
 * scene, no only closes the question.
 */
#include "screens/MissionChangeKakuninPop.h"

#include "screens/PopupHost.h"
#include "ui/GameServices.h"

MissionChangeKakuninPop::MissionChangeKakuninPop()
    : Popup("MissionChangeKakuninPop", {"yesButton", "noButton"}) {}

void MissionChangeKakuninPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControl("yesButton", true);
    enableControl("noButton", true);
}

void MissionChangeKakuninPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    switch (bit) {
        case BTN_YES:
            GameServices::playSE("se_button");
            scene->missionStart();
            scene->missionBoardEntrance();
            close();
            // MissionPop fills its texts only when it starts, so it would go on showing the old
            // mission; nothing happens if it is not running.
            scene->popups().closeIfRunning<MissionPop>();
            return;
        case BTN_NO:
            GameServices::playSE("se_button");
            close();
            return;
        default:
            return;
    }
}
