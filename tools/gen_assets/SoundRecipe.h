#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One placeholder sound: a melody of notes in one wave form, an optional bass line, written
// as a 16-bit PCM stereo WAV file at 44.1 kHz (see main.cpp for the format).
class SoundRecipe {
  public:
    static constexpr int RATE = 44100;

    // Reads a recipe; false with a message naming the place when it is malformed.
    bool parse(const nlohmann::json& j, std::string* error);
    const std::string& id() const { return id_; }
    bool write(const std::string& path, std::string* error) const;
    // Interleaved left/right samples.
    std::vector<short> synthesize() const;

  private:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    std::string id_;
    Wave wave_ = Wave::Sine;
    std::vector<double> notes_, bass_;
    double step_ = 0.1, bassStep_ = 0.5, volume_ = 0.5;
    bool slide_ = false, loop_ = false;
};
