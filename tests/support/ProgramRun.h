#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

// Runs the real `pelmora` program as a player's machine would (headless, on a storage folder
// of the test's own) and keeps every line it wrote to standard error.
struct ProgramRun {
    int exitCode = -1;      // the program's exit code; -1 when it was killed or timed out
    bool killed = false;    // ended by SIGKILL at the line asked for
    bool timedOut = false;  // still running after the time allowed, then killed
    std::vector<std::string> lines;

    bool logged(const std::string& line) const;
    // The lines that begin with prefix, e.g. "[OneSQL] <ERROR>".
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;

    // The program built with the tests.
    static std::string program();
    // Runs `pelmora` with these arguments to its end. With killAtLine, the program is killed
    // (SIGKILL, nothing of it runs on) as soon as it has written that line.
    static ProgramRun run(const std::vector<std::string>& args, const std::string& killAtLine = "",
                          int timeoutMs = 20000);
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
    return PELMORA_PROGRAM;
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
    int fds[2];
    if (pipe(fds) != 0) return result;
    const std::string path = program();
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(path.c_str(), raw.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string pending;
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            result.lines.push_back(pending.substr(0, nl));
            pending.erase(0, nl + 1);
            if (!killAtLine.empty() && result.lines.back() == killAtLine) {
                kill(pid, SIGKILL);
                result.killed = true;
                open = false;
                break;
            }
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!result.killed && !result.timedOut && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}
