// The fake of the maker's servers as a user of the headless driver runs it: its own program,
// the game pointed at it, and what the game sent told line by line on standard error and in
// the log file.
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "services/MyAnalytics.h"
#include "support/ProgramFixture.h"
#include "support/ProgramProcess.h"

namespace {

class DesktopFakeServerTest : public ProgramFixture {
  protected:
    void TearDown() override {
        unsetenv("PELMORA_API_HOST");
        unsetenv(MyAnalytics::SEND_SETTING.c_str());
        ProgramFixture::TearDown();
    }
    static std::vector<std::string> linesOf(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The first line that begins with `start`; "" when none does.
    static std::string lineStarting(const std::vector<std::string>& lines,
                                    const std::string& start) {
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return "";
    }
};

}  // namespace

TEST_F(DesktopFakeServerTest, EachRequestOfAShortPlayIsOneLineOnStandardErrorAndInTheLog) {
    const std::string log = folder + "/fake.log";
    // The maker's own full-screen ad comes without a title, so the title takes the taps.
    ProgramProcess server({"--log", log, "--answer", "/app_cm/300x250_disp_ver2.php="},
                          PELMORA_FAKE_SERVER);
    ASSERT_TRUE(server.start());
    // Its port, on the first line of its output.
    std::string port;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         port.empty() && std::chrono::steady_clock::now() < end;) {
        const std::string out = server.out();
        if (out.find('\n') != std::string::npos)
            port = out.substr(0, out.find('\n'));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(port.empty()) << server.err();
    setenv("PELMORA_API_HOST", ("http://127.0.0.1:" + port).c_str(), 1);
    setenv(MyAnalytics::SEND_SETTING.c_str(), "1", 1);

    // A short play: the install ping and the ad ids at the start, then two pieces of the pot
    // merged into the first 2, a milestone sent as an event. The drag is found in a probe run
    // on a copy of the store, which plays the same to that frame.
    ASSERT_EQ(play({"70 tap 320 820", "72 tap 320 820", "120 quit"}).exitCode, 0);
    seed(live(), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
    auto list = [](std::vector<int> v) {
        v.resize(25, 0);
        std::string text;
        for (int x : v) text += std::to_string(x) + "\n";
        return text;
    };
    seed(live(), "tenpuraLevels", list({1, 1}));
    seed(live(), "tenpuraPointXs", list({200, 440}));
    seed(live(), "tenpuraPointYs", list({500, 500}));
    std::filesystem::copy(storage(), storage("probe"), std::filesystem::copy_options::recursive);
    const std::vector<std::string> start = {"70 tap 320 820", "72 tap 320 820"};
    std::vector<std::string> script = start;
    script.push_back("150 dump " + folder + "/probe.json");
    script.push_back("151 quit");
    ASSERT_EQ(play(script, "probe").exitCode, 0);
    const auto pieces = potPieces(dump(folder + "/probe.json"));
    ASSERT_EQ(pieces.size(), 2u);
    script = start;
    script.push_back(dragOnto(151, pieces[0], pieces[1]));
    script.push_back("600 quit");
    const ProgramRun run = play(script);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(rowsOf(live())["tenpuraMaxLevel"], "2");
    // Hostile requests: a long form value to a path it does not serve, a GET on a POST path.
    httplib::Client client("127.0.0.1", std::stoi(port));
    const std::string longValue = "油" + std::string(5000, 'x');
    auto posted =
        client.Post("/nowhere", "a=" + longValue + "&b=%0A", "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 404);
    auto got = client.Get("/ikou_ver2/save_get.php?x=1");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 404);
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(), 0);

    const std::vector<std::string> lines = linesOf(log);
    EXPECT_EQ(lines, server.errLines()) << "the file holds the lines of standard error";
    const std::string ping = lineStarting(lines, "GET /install/pelmora_install.php ");
    EXPECT_NE(ping, "");
    EXPECT_NE(ping.find("app_id=182"), std::string::npos) << ping;
    EXPECT_EQ(ping.substr(ping.size() - 7), " -> 200") << ping;
    EXPECT_NE(lineStarting(lines, "GET /api_v1/get_max.php "), "");
    const std::string event = lineStarting(lines, "GET /api_v1/send_event_ver2.php ");
    EXPECT_NE(event.find("prefix=tenpuraNew-002"), std::string::npos) << event;
    EXPECT_NE(event.find("v_no=" PELMORA_VERSION), std::string::npos) << event;
    EXPECT_EQ(event.substr(event.size() - 7), " -> 200") << event;
    // One line each, the long value cut with its length, the line break encoded.
    EXPECT_EQ(lineStarting(lines, "POST /nowhere "),
              "POST /nowhere a=%E6%B2%B9" + std::string(77, 'x') + "...(5003 bytes)&b=%0A -> 404");
    EXPECT_EQ(lineStarting(lines, "GET /ikou_ver2/save_get.php "),
              "GET /ikou_ver2/save_get.php x=1 -> 404");
}
