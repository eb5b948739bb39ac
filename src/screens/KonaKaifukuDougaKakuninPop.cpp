#include "screens/KonaKaifukuDougaKakuninPop.h"

KonaKaifukuDougaKakuninPop::KonaKaifukuDougaKakuninPop()
    : Popup("KonaKaifukuDougaKakuninPop", {"dougaButton", "closeButton"}, "dougaButton") {}

void KonaKaifukuDougaKakuninPop::_start(MainScene* scene) {
    Popup::_start(scene);
    enableControl("closeButton", true);
}
