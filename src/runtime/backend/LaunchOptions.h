#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// The command line of the program.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<int> frames;           // --frames N (headless steps)
    std::optional<std::string> storage;  // --storage DIR
    std::optional<std::uint64_t> seed;   // --seed S
    std::string platform = "desktop";    // --platform desktop|ios|android
    std::optional<double> clockMs;       // --clock EPOCH_MS (headless start of the wall clock)
    std::optional<std::string> assets;   // --assets DIR
    std::optional<std::string> script;   // --script FILE
    // --window-size WxH: the headless window's pixel size (default: the stage's design size)
    std::optional<std::pair<int, int>> windowSize;

    // False with a message naming the option for anything it does not understand.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& out, std::string* error);
    // A value that parses but cannot be used (a clock outside Clock's span), as one line;
    // empty when every value can be.
    std::string valueError() const;
    // The options, then the environment: the asset folder, the program's own settings, the
    // system's.
    static std::string usage();
    // "NAME VERSION", the program's name and version
    static std::string versionLine();
};

}  // namespace rt
