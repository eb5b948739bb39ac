/*
 * Holds the one pointer to the running services; the static shortcuts go through it and fall back
 * to a default or to silence while it is null.
 */
#include "ui/GameServices.h"

#include "ui/SoundMaster.h"

namespace {
GameServices* g_running = nullptr;
}  // namespace

GameServices* GameServices::running() {
    return g_running;
}

void GameServices::setRunning(GameServices* services) {
    g_running = services;
}

int GameServices::currentFps() {
    return g_running ? g_running->fps : rt::DesignStage::FRAME_RATE;
}

void GameServices::playSE(const std::string& prefix) {
    // The services can be registered before their sound master exists.
    if (g_running && g_running->soundMaster) g_running->soundMaster->playSE(prefix);
}

void GameServices::playBGM(const std::string& prefix) {
    if (g_running && g_running->soundMaster) g_running->soundMaster->playBGM(prefix);
}
