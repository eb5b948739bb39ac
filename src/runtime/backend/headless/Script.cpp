/*
 * Reads a headless run's script into a list of commands ordered by frame. load takes in the whole
 * file and passes its text to parse, which skips blank and # lines and gives each other line to
 * parseLine; a table of command shapes tells that function which arguments to expect. The first
 * bad line ends the work with a message naming file and line, and the caller's Script is replaced
 * only when every line was good.
 */
#include "runtime/backend/headless/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "runtime/loop/RtLog.h"

namespace rt {
namespace {

struct Spec {
    ScriptCommand::Kind kind;
    int numbers;     // numeric arguments
    bool wantsFile;  // one path argument (the rest of the line)
};

// parseLine reads the numbers by position, so a count here must cover each index used there:
// drag's five are the start x and y, the end x and y, and the length in frames.
const std::map<std::string, Spec>& specs() {
    static const std::map<std::string, Spec> s = {
        {"tap", {ScriptCommand::Tap, 2, false}},
        {"press", {ScriptCommand::Press, 2, false}},
        {"move", {ScriptCommand::Move, 2, false}},
        {"release", {ScriptCommand::Release, 2, false}},
        {"drag", {ScriptCommand::Drag, 5, false}},
        {"deactivate", {ScriptCommand::Deactivate, 0, false}},
        {"activate", {ScriptCommand::Activate, 0, false}},
        {"advance-clock", {ScriptCommand::AdvanceClock, 1, false}},
        {"screenshot", {ScriptCommand::Screenshot, 0, true}},
        {"dump", {ScriptCommand::Dump, 0, true}},
        {"quit", {ScriptCommand::Quit, 0, false}},
    };
    return s;
}

// The isfinite test is needed because from_chars accepts "inf" and "nan" as numbers.
bool toNumber(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool toFrame(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Strips \r as well, which getline leaves at the end of lines from a file with CRLF endings.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Parses one non-empty line; the reason goes to `why`.
bool parseLine(const std::string& line, ScriptCommand& cmd, std::string& why) {
    std::istringstream in(line);
    std::string frameText, name;
    in >> frameText >> name;
    if (!toFrame(frameText, cmd.frame) || cmd.frame < 1) {
        why = quotedToken(frameText) + " is not a frame number (1 or more)";
        return false;
    }
    if (name.empty()) {
        why = "a command is missing after the frame number";
        return false;
    }
    auto it = specs().find(name);
    if (it == specs().end()) {
        why = "unknown command " + quotedToken(name);
        return false;
    }
    const Spec& spec = it->second;
    cmd.kind = spec.kind;
    if (spec.wantsFile) {
        std::string rest;
        // Takes the rest of the line, not one word, so a path may hold spaces: "5 screenshot my
        // shot.png" writes to "my shot.png".
        std::getline(in, rest);
        cmd.file = trim(rest);
        if (cmd.file.empty()) {
            why = name + " needs a file name";
            return false;
        }
        return true;
    }
    std::vector<double> v;
    std::string word;
    // Checked ahead of the number loop so that "3 quit now" is told quit takes no arguments, not
    // that "now" is not a number.
    if (spec.numbers == 0 && in >> word) {
        why = name + " takes no arguments";
        return false;
    }
    while (in >> word) {
        double d;
        if (!toNumber(word, d)) {
            why = quotedToken(word) + " is not a number";
            return false;
        }
        v.push_back(d);
    }
    // The switch below indexes v without further checks and relies on this exact count.
    if (int(v.size()) != spec.numbers) {
        why = name + " takes " + std::to_string(spec.numbers) + " number" +
              (spec.numbers == 1 ? "" : "s") + ", got " + std::to_string(v.size());
        return false;
    }
    switch (spec.kind) {
        case ScriptCommand::Drag:
            cmd.x2 = v[2];
            cmd.y2 = v[3];
            // The limits come before the cast to int, which keeps the conversion in range; 0 and
            // 2.5 are both refused.
            if (v[4] < 1 || v[4] != std::floor(v[4]) || v[4] > 1e6) {
                why = "drag takes a whole number of frames (1 or more)";
                return false;
            }
            cmd.frames = int(v[4]);
            // Compares by subtraction because the sum itself could overflow. The driver later adds
            // the two: a drag at frame 10 over 5 frames is released at frame 15.
            if (cmd.frame > std::numeric_limits<int>::max() - cmd.frames) {
                why = "drag ends after the last frame there can be";
                return false;
            }
            // The start point is stored the same way as the point of the other pointer commands.
            [[fallthrough]];
        case ScriptCommand::Tap:
        case ScriptCommand::Press:
        case ScriptCommand::Move:
        case ScriptCommand::Release:
            cmd.x = v[0];
            cmd.y = v[1];
            break;
        case ScriptCommand::AdvanceClock:
            // Zero is allowed. Whether the move runs past the clock's end depends on the time when
            // it happens, so the driver checks that during the run.
            if (v[0] < 0) {
                why = "advance-clock cannot go back";
                return false;
            }
            cmd.seconds = v[0];
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

bool Script::parse(const std::string& text, const std::string& fileName, Script& out,
                   std::string* error) {
    Script s;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand cmd;
        // Counts blank and comment lines too, so the number matches the file; the driver names it
        // again when a command fails during the run.
        cmd.line = lineNo;
        std::string why;
        if (!parseLine(line, cmd, why)) {
            if (error) *error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        s.commands.push_back(std::move(cmd));
    }
    // Lines may come in any frame order, but those of one frame must keep theirs, or a release
    // could overtake its press. Without --frames, main takes the last command's frame after this
    // sort as the number of steps.
    std::stable_sort(
        s.commands.begin(), s.commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    out = std::move(s);
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string* error) {
    // A folder opens as a stream that reads nothing: it would run as an empty script.
    std::error_code ec;
    // With `ec` given, a path that does not exist yields false instead of an exception, and the
    // failed open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = "the script " + path + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the script " + path;
        return false;
    }
    // An empty file leaves this text empty and parses as a script without commands, for which main
    // runs one frame by default.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read the script " + path;
        return false;
    }
    return parse(text.str(), path, out, error);
}

}  // namespace rt
