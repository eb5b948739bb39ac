/*
 * Forwards static sound calls to the SoundMaster of the root that regist stored. Each shortcut
 * looks it up anew through master() and does nothing while there is no root or no SoundMaster.
 * Timeline sounds take the same path through the library's hook.
 */
#include "ui/SoundDG.h"

#include "runtime/library/Library.h"
#include "ui/GameServices.h"
#include "ui/SoundMaster.h"

namespace {
SoundMaster* master() {
    return SoundDG::main ? SoundDG::main->soundMaster : nullptr;
}
}  // namespace

void SoundDG::regist() {
    main = GameServices::running();
    rt::Library::get().soundHook = [](const std::string& id) {
        // With start 0, rfind matches the prefix only at the very front of the id.
        if (id.rfind("bgm_", 0) == 0)
            playBGM(id);
        else
            playSE(id);
    };
}

void SoundDG::playSE(const std::string& id) {
    if (SoundMaster* m = master()) m->playSE(id);
}

void SoundDG::playBGM(const std::string& id) {
    if (SoundMaster* m = master()) m->playBGM(id);
}

void SoundDG::playFadeBGM(const std::string& id) {
    if (SoundMaster* m = master()) m->playFadeBGM(id, 1000);
}

void SoundDG::stopFadeBGM() {
    if (SoundMaster* m = master()) m->stopFadeBGM(1000);
}

void SoundDG::stopBGM() {
    if (SoundMaster* m = master()) m->stopBGM();
}

void SoundDG::stopSE(const std::string& id) {
    if (SoundMaster* m = master()) m->stopSE(id);
}

// Goes to the manager behind SoundMaster, which has no forwarder for this call; addBGM and addSE
// do the same.
void SoundDG::setLoopFade(const std::string& name, double msec) {
    if (SoundMaster* m = master()) m->sm->setLoopFedeBGM(name, msec);
}

void SoundDG::addBGM(const std::string& name, const std::string& asset, double startTime, int loops,
                     double volume, bool sugu) {
    if (SoundMaster* m = master()) m->sm->addBGM(name, asset, startTime, loops, volume, sugu);
}

void SoundDG::addSE(const std::string& name, const std::string& asset, double startTime, int loops,
                    double volume, bool sugu) {
    if (SoundMaster* m = master()) m->sm->addSE(name, asset, startTime, loops, volume, sugu);
}
