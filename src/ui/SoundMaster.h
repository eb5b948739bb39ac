#pragma once

#include <string>

class Main;

// Sounds by id. This build has no sounds registered yet, so every call is a quiet no-op, as
// a call with an unregistered id would be.
class SoundMaster {
  public:
    explicit SoundMaster(Main* root) {}
    void muteSet() {}
    void initMasterVolume() {}
    void playSE(const std::string& id) {}
    void playBGM(const std::string& id) {}
    void stopBGM() {}
    void stopSEAll() {}
    void chudanBGM(bool fromSystem = false) {}
    void chudanSEAll(bool fromSystem = false) {}
    void rePlayBGM(bool fromSystem = false) {}
    void rePlaySEAll(bool fromSystem = false) {}
    // Releases every sound that is not sounding.
    void no_play_del_all() {}
};
