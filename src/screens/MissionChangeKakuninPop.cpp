#include "screens/MissionChangeKakuninPop.h"

MissionChangeKakuninPop::MissionChangeKakuninPop()
    : Popup("MissionChangeKakuninPop", {"yesButton", "noButton"}) {}

void MissionChangeKakuninPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    enableControl("yesButton", true);
    enableControl("noButton", true);
}
