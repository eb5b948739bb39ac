#include "screens/MiniGameNoticePop.h"

void MiniGameNoticePop::_start(MainScene* scene) {
    Popup::_start(scene);
    enableControl("closeButton", true);
}
