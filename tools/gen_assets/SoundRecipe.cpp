/*
 * Turns a JSON description of a short tune into a 16-bit stereo WAV file. parse checks the
 * description and stores it. write then calls synthesize for the samples and puts a 44-byte header
 * before them. Each sample comes from a pitch turned into a frequency, a running phase through one
 * wave shape, and an envelope that fades each note. Oscillator and noise state live in locals of
 * synthesize, so repeated calls give the same samples.
 */
#include "SoundRecipe.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

using nlohmann::json;

namespace {

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractions give pitches in
// between, which slides rely on.
double frequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

// A wave of phase p (in cycles); noise keeps its own state.
double sample(int wave, double p, std::uint32_t& noise) {
    // Only the fraction of the cycle counts, so callers may let the phase grow without wrapping
    // it.
    double f = p - std::floor(p);
    switch (wave) {
        case 0:
            return std::sin(2 * M_PI * f);
        case 1:
            return f < 0.5 ? 0.6 : -0.6;
        case 2:
            return 4 * std::abs(f - 0.5) - 1;
        case 3:
            return 0.7 * (2 * f - 1);
        default:
            noise = noise * 1664525u + 1013904223u;
            return ((noise >> 9) / double(1 << 23)) - 1;
    }
}

// Short attack, then a decay to silence by the note's end, so notes and loops join cleanly.
double envelope(double t, double length) {
    const double attack = 0.005;
    if (t < attack) return t / attack;
    // The lower bound keeps the division below valid when a note is no longer than the attack.
    double rest = std::max(1e-6, length - attack);
    // For a 0.1 s note at t = 0.0525, x is 0.0475 / 0.095 = 0.5 and the gain 0.5^1.6, about 0.33.
    double x = (t - attack) / rest;
    return std::pow(1 - std::min(1.0, x), 1.6);
}

// A missing key counts as success with an empty list, so a caller that needs notes must check for
// emptiness itself.
bool notes(const json& j, const char* key, std::vector<double>& out) {
    out.clear();
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) return false;
    for (auto& v : j[key]) {
        if (!v.is_number()) return false;
        out.push_back(v.get<double>());
    }
    return true;
}

}  // namespace

// Fields are filled as the checks proceed, so after a failure the object may hold part of the new
// recipe.
bool SoundRecipe::parse(const json& j, std::string* error) {
    std::string where = j.is_object() && j.contains("id") && j["id"].is_string()
                            ? j["id"].get<std::string>()
                            : j.dump().substr(0, 60);
    auto fail = [&](const std::string& why) {
        *error = "sound recipe " + where + ": " + why;
        return false;
    };
    if (!j.is_object()) return fail("an object is expected");
    if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
        return fail("\"id\" text is missing");
    id_ = j["id"].get<std::string>();
    if (id_.find('/') != std::string::npos || id_.find('.') != std::string::npos)
        return fail("an id names a file: no '/' or '.'");
    std::string wave = j.value("wave", "sine");
    // The order must match both the Wave enum and the case numbers in sample, because the index is
    // cast directly.
    static const char* waves[] = {"sine", "square", "triangle", "saw", "noise"};
    bool known = false;
    for (int i = 0; i < 5; ++i)
        if (wave == waves[i]) {
            wave_ = static_cast<Wave>(i);
            known = true;
        }
    if (!known) return fail("unknown wave " + wave);
    if (!notes(j, "notes", notes_) || notes_.empty())
        return fail("\"notes\" must be a list of note numbers (0 rests)");
    if (!notes(j, "bass", bass_)) return fail("\"bass\" must be a list of note numbers");
    // A missing key takes its default; a key of the wrong type throws and ends up in the message
    // below.
    try {
        step_ = j.value("step", 0.1);
        bassStep_ = j.value("bassStep", 0.5);
        volume_ = j.value("volume", 0.5);
        slide_ = j.value("slide", false);
        loop_ = j.value("loop", false);
    } catch (const json::exception&) {
        return fail(
            "\"step\", \"bassStep\" and \"volume\" are numbers, \"slide\" and \"loop\" flags");
    }
    if (step_ <= 0 || step_ > 2 || bassStep_ <= 0 || bassStep_ > 4)
        return fail("steps lie between 0 and 2 s (bass 4 s)");
    if (volume_ < 0 || volume_ > 1) return fail("\"volume\" lies between 0 and 1");
    // Melody and bass are limited separately: 120 notes of 0.5 s pass, 121 do not. This also keeps
    // the sample data far below the 32-bit sizes in the WAV header.
    if (notes_.size() * step_ > 60 || bass_.size() * bassStep_ > 60)
        return fail("a sound lasts at most 60 s");
    return true;
}

std::vector<short> SoundRecipe::synthesize() const {
    double melodyLength = notes_.size() * step_;
    // The parts play together, so the longer one sets the length and the shorter one falls silent
    // early.
    double length = std::max(melodyLength, bass_.size() * bassStep_);
    // Effects get a short tail so the last note can ring out.
    size_t frames = static_cast<size_t>(std::ceil((length + (loop_ ? 0 : 0.05)) * RATE));
    std::vector<short> out(frames * 2);
    double phase = 0, bassPhase = 0;
    std::uint32_t noise = 22222;
    int wave = static_cast<int>(wave_);
    for (size_t i = 0; i < frames; ++i) {
        double t = double(i) / RATE;
        double left = 0, right = 0;
        if (t < melodyLength) {
            // Rounding in the division could give an index one past the last note, hence the
            // limit.
            size_t k = std::min(notes_.size() - 1, static_cast<size_t>(t / step_));
            double note = notes_[k];
            double inNote = t - k * step_;
            double noteLength = step_;
            // A slide needs two notes; with one, size() - 2 below would wrap around.
            if (slide_ && notes_.size() > 1) {
                // One gliding tone through all the notes.
                double x = t / melodyLength * (notes_.size() - 1);
                // Notes 60 and 72 over 0.2 s: at t = 0.05, x is 0.25, a is 0 and the pitch is 63.
                size_t a = std::min(notes_.size() - 2, static_cast<size_t>(x));
                note = notes_[a] + (notes_[a + 1] - notes_[a]) * (x - a);
                inNote = t;
                noteLength = melodyLength;
            }
            if (note > 0) {
                // Adding up the phase, rather than computing it from t, keeps the wave continuous
                // when the pitch changes.
                phase += frequency(note) / RATE;
                double v = sample(wave, phase, noise) * envelope(inNote, noteLength) * volume_;
                left += v;
                right += v;
            }
        }
        if (!bass_.empty() && t < bass_.size() * bassStep_) {
            size_t k = std::min(bass_.size() - 1, static_cast<size_t>(t / bassStep_));
            if (bass_[k] > 0) {
                bassPhase += frequency(bass_[k]) / RATE;
                double v = sample(2, bassPhase, noise) * envelope(t - k * bassStep_, bassStep_) *
                           volume_ * 0.6;
                // Unequal shares place the bass left of centre, while the melody is equal on both
                // sides.
                left += v * 0.8;
                right += v * 0.5;
            }
        }
        // Melody and bass can add up to more than 1, so the sum is clamped before the cast to stay
        // within a short.
        out[2 * i] = static_cast<short>(std::clamp(left, -1.0, 1.0) * 32000);
        out[2 * i + 1] = static_cast<short>(std::clamp(right, -1.0, 1.0) * 32000);
    }
    return out;
}

bool SoundRecipe::write(const std::string& path, std::string* error) const {
    std::vector<short> pcm = synthesize();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = "cannot write " + path;
        return false;
    }
    auto u32 = [f](std::uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [f](std::uint16_t v) {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk header make 36.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(2);  // stereo
    u32(RATE);
    // Bytes per second: each frame is two 2-byte samples, the same 4 as the block size below.
    u32(RATE * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::vector<unsigned char> data(bytes);
    for (size_t i = 0; i < pcm.size(); ++i) {
        // WAV stores the low byte first, so splitting by shifts works on any host byte order; -2
        // becomes FE FF.
        auto v = static_cast<std::uint16_t>(pcm[i]);
        data[2 * i] = static_cast<unsigned char>(v);
        data[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    std::fwrite(data.data(), 1, data.size(), f);
    // Buffered data may reach the disk only on closing, so a failure can first show here.
    bool ok = std::fclose(f) == 0;
    if (!ok) *error = "cannot write " + path;
    return ok;
}
