/*
 * When the bottle clip finishes, starts the mascot's pouring animation, provided both scene and
 * mascot exist.
 */
#include "clips/UseOil.h"

#include "clips/IFMainScene.h"
#include "clips/Zadizozir.h"
#include "ui/ClipHelpers.h"

UseOil::UseOil() : UseItemClip("UseOil", {}) {
    ClipHelpers::untouchable(this);
}

void UseOil::onFinished() {
    if (Zadizozir* z = owner() ? owner()->zadizozirClip() : nullptr) z->oilIn();
}
