// Runs the fake of the maker's servers until interrupted, printing its port. Point the game's
// host setting at it: PELMORA_API_HOST=http://127.0.0.1:PORT.
// Every request it answers is one line on standard error (method, path, fields, status);
// --log FILE writes the same lines to FILE too.
// Faults: --fault PATH=no-answer|slow|5xx|malformed|404|endless (PATH as
// /ikou_ver2/save_get.php).
// Scripted answers: --answer PATH=BODY (the empty body too), e.g.
// --answer /api_v1/get_max.php=max_re_and=rv1.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "fake_server/FakeServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

bool faultOf(const std::string& name, FakeServer::Fault& out) {
    if (name == "no-answer")
        out = FakeServer::Fault::NO_ANSWER;
    else if (name == "slow")
        out = FakeServer::Fault::SLOW;
    else if (name == "5xx")
        out = FakeServer::Fault::SERVER_ERROR;
    else if (name == "malformed")
        out = FakeServer::Fault::MALFORMED;
    else if (name == "404")
        out = FakeServer::Fault::NOT_FOUND;
    else if (name == "endless")
        out = FakeServer::Fault::ENDLESS;
    else
        return false;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    // Declared before the server, so that they outlive its threads.
    std::ofstream logFile;
    std::string logPath;
    FakeServer server;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--fault" && i + 1 < argc) {
            std::string setting = argv[++i];
            auto eq = setting.find('=');
            FakeServer::Fault f;
            if (eq == std::string::npos || !faultOf(setting.substr(eq + 1), f)) {
                std::fprintf(stderr, "bad --fault %s\n", setting.c_str());
                return 2;
            }
            server.setFault(setting.substr(0, eq), f);
        } else if (arg == "--answer" && i + 1 < argc) {
            std::string setting = argv[++i];
            auto eq = setting.find('=');
            if (eq == std::string::npos || eq == 0) {
                std::fprintf(stderr, "bad --answer %s\n", setting.c_str());
                return 2;
            }
            server.setAnswer(setting.substr(0, eq), setting.substr(eq + 1));
        } else if (arg == "--log" && i + 1 < argc) {
            logPath = argv[++i];
            logFile.open(logPath, std::ios::out | std::ios::trunc);
            if (!logFile) {
                std::fprintf(stderr, "cannot write the log %s: %s\n", logPath.c_str(),
                             std::strerror(errno));
                return 2;
            }
        } else {
            std::fprintf(stderr,
                         "usage: %s [--fault PATH=no-answer|slow|5xx|malformed|404|endless] "
                         "[--answer PATH=BODY] [--log FILE]...\n",
                         argv[0]);
            return 2;
        }
    }
    server.setLog([&logFile, &logPath](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        if (!logFile.is_open()) return;
        logFile << line << '\n' << std::flush;
        if (!logFile) {
            std::fprintf(stderr, "cannot write the log %s; it ends here\n", logPath.c_str());
            logFile.close();
        }
    });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
