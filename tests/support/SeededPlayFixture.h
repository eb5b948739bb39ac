#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramFixture.h"

// Plays of the real `pelmora` that each start afresh from one seeded save: a script grows step
// by step, each run replays it from the seed with dumps at the frames asked, and the controls of
// the next step are found by name in those dumps.
class SeededPlayFixture : public ProgramFixture {
  protected:
    // A save after one run of the script (from the title into the pot unless told), then the
    // values given written into it.
    void seedSave(const std::vector<std::pair<std::string, std::string>>& values,
                  std::vector<std::string> script = {"70 tap 320 820", "72 tap 320 820"},
                  int quitAt = 200) {
        script.push_back(std::to_string(quitAt) + " quit");
        ASSERT_EQ(play(script, "seed").exitCode, 0);
        // A game past the story unless the values say otherwise.
        seed(live("seed"), "tutorialFlg", std::to_string(StatusManager::TUTORIAL_ALL_END));
        for (const auto& [key, value] : values) seed(live("seed"), key, value);
    }
    // The seed replaced by the last run's save: the next runs are a restart on it.
    void restartOnLastSave() {
        std::error_code ec;
        std::filesystem::remove_all(storage("seed"), ec);
        std::filesystem::copy(storage("run"), storage("seed"),
                              std::filesystem::copy_options::recursive);
    }
    // A saved list (entries 0 to size - 1) with the values given, the rest 0.
    static std::string savedList(std::size_t size, const std::vector<std::pair<int, int>>& set) {
        std::vector<int> v(size, 0);
        for (auto [n, value] : set) v[static_cast<std::size_t>(n)] = value;
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "\n" : "") + std::to_string(v[i]);
        return out;
    }
    static int entryOf(const std::string& list, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) at = list.find('\n', at) + 1;
        return std::stoi(list.substr(at));
    }
    // One run from the seeded save (afresh each time) with the script, dumps at the frames
    // given, and a quit after them.
    void run(std::vector<std::string> script, const std::vector<int>& dumps, int quitAt) {
        std::error_code ec;
        std::filesystem::remove_all(storage("run"), ec);
        std::filesystem::copy(storage("seed"), storage("run"),
                              std::filesystem::copy_options::recursive);
        for (int f : dumps) script.push_back(std::to_string(f) + " dump " + file(f, "json"));
        script.push_back(std::to_string(quitAt) + " quit");
        last = play(script, "run");
        ASSERT_EQ(last.exitCode, 0);
    }
    std::string file(int frame, const std::string& ext) const {
        return folder + "/at" + std::to_string(frame) + "." + ext;
    }
    std::string shotAt(int frame) const {
        return std::to_string(frame) + " screenshot " + file(frame, "png");
    }
    nlohmann::json at(int frame) const { return dump(file(frame, "json")); }
    // Finds a control in a dump and taps it on the frame given.
    std::string tapAt(int frame, const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        EXPECT_NE(o, nullptr) << suffix;
        return o ? tapOn(frame, *o) : "";
    }
    static bool shown(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
    static std::string textOf(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && o->contains("text") ? (*o)["text"].get<std::string>() : "";
    }
    static int frameOf(const nlohmann::json& d, const std::string& suffix) {
        const nlohmann::json* o = object(d, suffix);
        return o && o->contains("frame") ? (*o)["frame"].get<int>() : -1;
    }
    // A screenshot of the runs kept under $PELMORA_ART_SHOTS, to be looked at.
    void keepShot(int frame, const std::string& name) const {
        ASSERT_TRUE(std::filesystem::exists(file(frame, "png")));
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS"))
            std::filesystem::copy_file(file(frame, "png"),
                                       std::string(dir) + "/program_" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    ProgramRun last;
};
