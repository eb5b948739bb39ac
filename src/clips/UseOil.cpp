#include "clips/UseOil.h"

#include "clips/Zadizozir.h"
#include "scene/MainScene.h"
#include "ui/ClipHelpers.h"

UseOil::UseOil() : UseItemClip("UseOil", {}) {
    ClipHelpers::untouchable(this);
}

void UseOil::onFinished() {
    if (MainScene* scene = owner(); scene && scene->zadizozir) scene->zadizozir->oilIn();
}
