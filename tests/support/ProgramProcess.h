#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// How long one run of a program may take before it counts as hung. Sanitizer builds run the
// program several times slower, so their runs are given five times as long.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kProgramTimeLimitMs = 100000;
#else
inline constexpr int kProgramTimeLimitMs = 20000;
#endif

// The real `pelmora` (or another program) as a running child process: arguments, environment
// changes, standard output and error collected in files of a temporary folder.
class ProgramProcess {
  public:
    // The program the build made (the tests' own build).
    static std::string pelmora();

    explicit ProgramProcess(std::vector<std::string> args, std::string program = pelmora());
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Sets a variable of the child's environment; none removes it.
    ProgramProcess& env(const std::string& name, std::optional<std::string> value);
    // Runs the child as this user and group (only when the tests run as root).
    ProgramProcess& asUser(uid_t uid, gid_t gid);

    // Starts the child; false when it cannot be started.
    bool start();
    // Waits for the child's end, at most timeoutMs (then it is killed); its exit code, or 128 +
    // the signal that ended it, or -1 after a time-out.
    int wait(int timeoutMs = kProgramTimeLimitMs);
    // Starts, then waits.
    int run(int timeoutMs = kProgramTimeLimitMs);
    // Whether the started child has ended, without waiting; wait() then answers at once.
    bool ended();
    // Sends a signal to the running child.
    void signal(int sig);
    bool running() const { return pid_ > 0; }
    // The most memory the ended child held at once (its peak resident set), in KiB.
    long peakMemoryKb() const { return peakKb_; }

    std::string out() const;
    std::string err() const;
    // Standard error's lines, without their line ends.
    std::vector<std::string> errLines() const;

  private:
    std::string program_;
    std::vector<std::string> args_;
    std::map<std::string, std::optional<std::string>> env_;
    std::optional<std::pair<uid_t, gid_t>> user_;
    std::string folder_;
    pid_t pid_ = -1;
    std::optional<int> endStatus_;  // the child's status once ended() has seen it end
    long peakKb_ = 0;
};

extern char** environ;

namespace programprocess_detail {
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace programprocess_detail

inline std::string ProgramProcess::pelmora() {
    return PELMORA_PROGRAM;
}

inline ProgramProcess::ProgramProcess(std::vector<std::string> args, std::string program)
    : program_(std::move(program)), args_(std::move(args)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-run-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
}

inline ProgramProcess::~ProgramProcess() {
    if (pid_ > 0 && !endStatus_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

inline ProgramProcess& ProgramProcess::env(const std::string& name,
                                           std::optional<std::string> value) {
    env_[name] = std::move(value);
    return *this;
}

inline ProgramProcess& ProgramProcess::asUser(uid_t uid, gid_t gid) {
    user_ = {uid, gid};
    return *this;
}

inline bool ProgramProcess::start() {
    if (folder_.empty() || pid_ > 0) return false;
    // Everything the child needs is made before the fork: after it only plain system calls.
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (!env_.count(name)) envText.push_back(entry);
    }
    for (const auto& [name, value] : env_)
        if (value) envText.push_back(name + "=" + *value);
    std::vector<char*> envp, argv;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText{program_};
    argText.insert(argText.end(), args_.begin(), args_.end());
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out = ::open((folder_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = ::open((folder_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    bool dropUser = user_ && ::geteuid() == 0;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (dropUser && (::setgroups(0, nullptr) != 0 || ::setgid(user_->second) != 0 ||
                         ::setuid(user_->first) != 0))
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in);
    ::close(out);
    ::close(err);
    if (pid < 0) return false;
    pid_ = pid;
    return true;
}

inline bool ProgramProcess::ended() {
    if (pid_ <= 0) return true;
    if (endStatus_) return true;
    int status = 0;
    rusage use{};
    if (::wait4(pid_, &status, WNOHANG, &use) != pid_) return false;
    peakKb_ = use.ru_maxrss;
    endStatus_ = status;
    return true;
}

inline int ProgramProcess::wait(int timeoutMs) {
    if (pid_ <= 0) return -1;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        if (endStatus_) {
            status = *endStatus_;
            endStatus_.reset();
            break;
        }
        rusage use{};
        pid_t done = ::wait4(pid_, &status, WNOHANG, &use);
        if (done == pid_) {
            peakKb_ = use.ru_maxrss;
            break;
        }
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

inline int ProgramProcess::run(int timeoutMs) {
    if (!start()) return -1;
    return wait(timeoutMs);
}

inline void ProgramProcess::signal(int sig) {
    // A child already reaped by ended() may have given its number to another process.
    if (pid_ > 0 && !endStatus_) ::kill(pid_, sig);
}

inline std::string ProgramProcess::out() const {
    return programprocess_detail::readAll(folder_ + "/out");
}

inline std::string ProgramProcess::err() const {
    return programprocess_detail::readAll(folder_ + "/err");
}

inline std::vector<std::string> ProgramProcess::errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
