#pragma once

#include <string>

// The player's music and effect switches and the main track, as the game state sets them.
class IFSoundSwitch {
  public:
    virtual ~IFSoundSwitch() = default;
    virtual void volOffBGM() = 0;
    virtual void volOnBGM() = 0;
    virtual void volOffSE() = 0;
    virtual void volOnSE() = 0;
    virtual void playBGM(const std::string& name) = 0;
};
