#pragma once

#include <string>

class GameServices;

// Static sound shortcuts for code that holds no reference to the root, and the player of the
// sounds that clip timelines name. Every shortcut needs `regist` to have run.
class SoundDG {
  public:
    SoundDG() = delete;

    static inline GameServices* main = nullptr;

    // Stores the root and routes timeline sounds here: "bgm_" ids as music, others as effects.
    static void regist();

    static void playSE(const std::string& id);
    static void playBGM(const std::string& id);
    static void playFadeBGM(const std::string& id);
    static void stopFadeBGM();
    static void stopBGM();
    static void stopSE(const std::string& id);
    static void setLoopFade(const std::string& name, double msec = 1000);
    static void addBGM(const std::string& name, const std::string& asset, double startTime,
                       int loops, double volume = 0.3, bool sugu = false);
    static void addSE(const std::string& name, const std::string& asset, double startTime,
                      int loops, double volume = 0.8, bool sugu = false);
};
