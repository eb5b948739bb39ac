#pragma once

#include <string>
#include <vector>

namespace rt {

// One line of a driver script: "FRAME COMMAND ARGS".
struct ScriptCommand {
    enum Kind {
        Tap,
        Press,
        Move,
        Release,
        Drag,
        Deactivate,
        Activate,
        AdvanceClock,
        Screenshot,
        Dump,
        Quit,
    };
    int frame = 1;
    Kind kind = Tap;
    double x = 0, y = 0;    // tap, press, move, release; drag: start
    double x2 = 0, y2 = 0;  // drag: end
    int frames = 0;         // drag: steps from press to release
    double seconds = 0;     // advance-clock
    std::string file;       // screenshot, dump
    int line = 0;           // line in the script, for messages
};

// A driver script: one command a line at a frame number (the driver's step, from 1); blank
// lines and lines starting with '#' are skipped. Coordinates are stage units.
//
//   1 screenshot start.png
//   12 tap 320 560
//   20 drag 100 900 400 900 10
//   40 advance-clock 3600
class Script {
  public:
    // Commands in frame order; commands of one frame keep their order in the file.
    std::vector<ScriptCommand> commands;

    // A malformed line refuses the whole script with "FILE:LINE: reason".
    static bool parse(const std::string& text, const std::string& fileName, Script& out,
                      std::string* error);
    static bool load(const std::string& path, Script& out, std::string* error);
};

}  // namespace rt
