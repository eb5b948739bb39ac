#pragma once

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramProcess.h"

// Runs the real `pelmora` program as a player's machine would (headless, on a storage folder
// of the test's own) and keeps every line it wrote to standard error.
struct ProgramRun {
    int exitCode = -1;      // the program's exit code; -1 when it was killed or timed out
    bool killed = false;    // ended by SIGKILL at the line asked for
    bool timedOut = false;  // still running after the time allowed, then killed
    long peakMemoryKb = 0;  // the most memory the program held at once (resident), in KiB
    std::vector<std::string> lines;

    bool logged(const std::string& line) const;
    // The lines that begin with prefix, e.g. "[OneSQL] <ERROR>".
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;

    // The program built with the tests.
    static std::string program();
    // Runs `pelmora` with these arguments to its end. With killAtLine, the program is killed
    // (SIGKILL, nothing of it runs on) as soon as it has written that line.
    static ProgramRun run(const std::vector<std::string>& args, const std::string& killAtLine = "",
                          int timeoutMs = kProgramTimeLimitMs);
    // Writes a script file (one command a line) and answers its path.
    static std::string writeScript(const std::string& path, const std::vector<std::string>& lines);
};

inline bool ProgramRun::logged(const std::string& line) const {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

inline std::vector<std::string> ProgramRun::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

inline std::string ProgramRun::program() {
    return ProgramProcess::pelmora();
}

inline std::string ProgramRun::writeScript(const std::string& path,
                                           const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::trunc);
    for (const auto& l : lines) out << l << '\n';
    return path;
}

inline ProgramRun ProgramRun::run(const std::vector<std::string>& args,
                                  const std::string& killAtLine, int timeoutMs) {
    ProgramRun result;
    ProgramProcess process(args);
    if (!process.start()) return result;
    if (!killAtLine.empty()) {
        // Standard error goes to a file: watched until the line is in it or the child ends.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!process.ended() && std::chrono::steady_clock::now() < end) {
            const std::string err = process.err();
            if (err.find(killAtLine + "\n") != std::string::npos) {
                process.signal(SIGKILL);
                result.killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const int code = process.wait(timeoutMs);
    result.timedOut = code == -1;
    result.peakMemoryKb = process.peakMemoryKb();
    if (!result.killed && code >= 0 && code < 128) result.exitCode = code;
    result.lines = process.errLines();
    if (result.killed) {
        // What the child wrote after the line is not part of the run as it was seen.
        for (std::size_t i = 0; i < result.lines.size(); ++i)
            if (result.lines[i] == killAtLine) {
                result.lines.resize(i + 1);
                break;
            }
    }
    return result;
}
