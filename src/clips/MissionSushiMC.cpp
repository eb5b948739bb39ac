/*
 * Runs the sushi board's counter and plates as separate sub-clips. onStart sets both going and
 * loads the targets; play_loop then waits for the counter's last frame before it drops the plates.
 * Parts are looked up by path on each call, apart from the two kept in base and dish.
 */
#include "clips/MissionSushiMC.h"

#include "clips/Tenpura.h"
#include "state/BitmapDataMaster.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

MissionSushiMC::MissionSushiMC() : MissionBoard("MissionSushiMC") {
    base = child<rt::Clip>("base");
    dish = child<rt::Clip>("dish");
}

rt::Clip* MissionSushiMC::dishClip(int i) const {
    return dish ? dish->child<rt::Clip>("dish" + std::to_string(i)) : nullptr;
}

Tenpura* MissionSushiMC::dishTenpura(int i) const {
    return partAs<Tenpura>("dish.dish" + std::to_string(i) + ".mc.dishTenpura");
}

std::vector<Tenpura*> MissionSushiMC::slotPieces() const {
    std::vector<Tenpura*> out;
    for (int i = 0; i < DISH_MAX; ++i)
        out.push_back(partAs<Tenpura>("dish.dish" + std::to_string(i) + ".mc.tenpura"));
    return out;
}

rt::Clip* MissionSushiMC::slotFeedback(int i) const {
    return partAs<rt::Clip>("dish.dish" + std::to_string(i) + ".mc.hikariUe");
}

void MissionSushiMC::onStart() {
    if (base) base->gotoAndPlay(3);
    if (dish) dish->gotoAndPlay(3);
    dishUpdate();
}

void MissionSushiMC::play_loop() {
    if (!base || base->currentFrame() < base->totalFrames()) return;
    rt::Clip* first = dishClip(0);
    if (!first) return;
    // Plate 0 stands for all six: its frame decides when they drop and when the one shared sound
    // plays.
    if (first->currentFrame() == 2) {
        for (int i = 0; i < DISH_MAX; ++i)
            if (rt::Clip* d = dishClip(i)) d->gotoAndPlay(3);
    } else if (first->currentFrame() == DISH_FALL_SOUND_FRAME) {
        GameServices::playSE("se_dishFall");
    }
}

void MissionSushiMC::dishUpdate() {
    StatusManager* sm = state();
    // With no targets nothing changes, so pieces already on the plates stay visible.
    if (!sm || sm->missionSushiTargetTenpuraLevels.empty()) return;
    const auto& targets = sm->missionSushiTargetTenpuraLevels;
    const std::vector<Tenpura*> slots = slotPieces();
    BitmapDataMaster* bm = main_ ? main_->bitmapDataMaster : nullptr;
    for (int i = 0; i < DISH_MAX; ++i) {
        // Hiding comes before the target test, so with four targets plates 4 and 5 are emptied
        // too, while their pictures stay as they were.
        if (slots[i]) slots[i]->setVisible(false);
        Tenpura* picture = dishTenpura(i);
        if (!picture || i >= static_cast<int>(targets.size())) continue;
        picture->level = targets[i];
        if (bm) picture->changeBitmapData(bm->getTenpuraB(targets[i]));
    }
}

void MissionSushiMC::dishFall() {
    for (int i = 0; i < DISH_MAX; ++i) {
        rt::Clip* d = dishClip(i);
        if (!d) continue;
        d->setVisible(true);
        d->gotoAndPlay(3);
    }
}

void MissionSushiMC::forgetParts() {
    // With base null, play_loop returns at its first test.
    base = nullptr;
    dish = nullptr;
}
