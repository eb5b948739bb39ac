// The reward boosts: the reward-use popup starts one, the scene steps the three boost clips,
// and the tenkasu boost takes a dropped piece.
#include "clips/BoostKonaAnimation.h"
#include "clips/BoostTenkasuAnimation.h"
#include "clips/BoostTicketAnimation.h"
#include "clips/Tenpura.h"
#include "scene/MainScene.h"
#include "screens/GohoubiUsePop.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

void MainScene::openGohoubiUsePop(int boostType) {
    popups_.open<GohoubiUsePop>(boostType);
}

void MainScene::startBoost(int boostType) {
    switch (boostType) {
        case StatusManager::BOOST_TYPE_KONA:
            dropClip(boostKonaAnimation);
            openStaged(boostKonaAnimation, layerBoostEnsyutsuDummy);
            return;
        case StatusManager::BOOST_TYPE_TENKASU:
            dropClip(boostTenkasuAnimation);
            openStaged(boostTenkasuAnimation, layerPopDummy);
            return;
        case StatusManager::BOOST_TYPE_TICKET:
            dropClip(boostTicketAnimation);
            openStaged(boostTicketAnimation, layerPopDummy);
            return;
        default:
            return;
    }
}

void MainScene::boostPhase() {
    stepStaged(boostKonaAnimation);
    stepStaged(boostTenkasuAnimation);
    stepStaged(boostTicketAnimation);
}

bool MainScene::boostTenkasuDrop(int slot) {
    if (!boostTenkasuAnimation || !boostTenkasuAnimation->acceptsDrop() ||
        !boostTenkasuCollision(tenpuraTemp))
        return false;
    Tenpura* piece = sm_->tenpuraVec[slot].get();
    if (!piece) return false;
    // It stays in its slot, hidden, while the bowl raises it.
    piece->setVisible(false);
    boostTenkasuAnimation->mergeStart(slot);
    return true;
}
