/*
 * Starts the popup, then switches its clip and close button on at each opening.
 */
#include "screens/DougaMissPop.h"

#include "ui/Tutility.h"

DougaMissPop::DougaMissPop() : Popup("DougaMissPop", {"closeButton"}) {}

void DougaMissPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    Tutility::toEnabled(mc, true);
    enableControl("closeButton", true);
}
