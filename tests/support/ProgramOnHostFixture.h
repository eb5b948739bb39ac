#pragma once

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

#include "services/MyAnalytics.h"
#include "support/FakeAdHost.h"
#include "support/ProgramFixture.h"

// The real `pelmora` against the fake app API host (ads through the desktop stub), with the
// usage events sent to the host as a phone sends them.
class ProgramOnHostFixture : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        setenv(MyAnalytics::SEND_SETTING.c_str(), "1", 1);
        host.noTitleAd();
    }
    void TearDown() override {
        unsetenv(MyAnalytics::SEND_SETTING.c_str());
        ProgramFixture::TearDown();
    }

    std::string file(const std::string& name) const { return folder + "/" + name; }
    std::string dumpAt(int frame, const std::string& name) const {
        return std::to_string(frame) + " dump " + file(name + ".json");
    }
    nlohmann::json at(const std::string& name) const { return dump(file(name + ".json")); }
    static bool shown(const nlohmann::json& d, const std::string& suffix) {
        const auto* o = object(d, suffix);
        return o && (*o)["shown"].get<bool>();
    }
    static int frameOf(const nlohmann::json& d, const std::string& suffix) {
        const auto* o = object(d, suffix);
        return o ? (*o)["frame"].get<int>() : -1;
    }
    // The place of the object at exactly that path in a dump's order (drawing order); -1.
    static int indexOf(const nlohmann::json& d, const std::string& path) {
        for (std::size_t i = 0; i < d["objects"].size(); ++i)
            if (d["objects"][i]["path"] == path) return static_cast<int>(i);
        return -1;
    }
    // A screenshot of a run, kept in $PELMORA_ART_SHOTS when that is set, to be looked at.
    void keep(const std::string& shot, const std::string& as) const {
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS"))
            std::filesystem::copy_file(file(shot), std::string(dir) + "/" + as,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    static std::vector<std::string> concat(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // A copy of a storage folder, to play a probe on without touching the original.
    std::string copyOf(const std::string& name, const std::string& copy) const {
        std::error_code ec;
        std::filesystem::remove_all(storage(copy), ec);
        std::filesystem::copy(storage(name), storage(copy),
                              std::filesystem::copy_options::recursive, ec);
        return copy;
    }
    // The script so far and a drag of the first pot piece onto the second, found in a probe
    // run (on a copy of the storage) that plays the script and dumps the pot at `frame`.
    std::vector<std::string> withMerge(std::vector<std::string> script, const std::string& name,
                                       int frame) {
        const std::string probe = std::filesystem::exists(storage(name))
                                      ? copyOf(name, name + "-probe")
                                      : name + "-probe";
        const ProgramRun r = play(
            concat(script, {dumpAt(frame, "pot-" + name), std::to_string(frame + 1) + " quit"}),
            probe);
        EXPECT_EQ(r.exitCode, 0);
        const auto pieces = potPieces(at("pot-" + name));
        EXPECT_GE(pieces.size(), 2u);
        if (pieces.size() >= 2) script.push_back(dragOnto(frame + 1, pieces[0], pieces[1]));
        return script;
    }
    // A run on the title long enough for the host's answers to arrive.
    ProgramRun idleOnTitle(const std::string& name) {
        return play({"3000 quit"}, name, {"--frames", "3000"});
    }

    FakeAdHost host;
};
