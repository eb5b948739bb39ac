#include "clips/StagedClip.h"

#include "scene/PieceRelease.h"

StagedClip::StagedClip(const std::string& symbol) : rt::Clip(symbol) {}

void StagedClip::_start(MainScene* scene) {
    scene_ = scene;
    setXY(0, 0);
    stat = 1;
}

void StagedClip::play_loop() {
    if (stat == 1) stat = 0;
}

void StagedClip::close() {
    setMouseChildren(false);
}

void StagedClip::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
    scene_ = nullptr;
}
