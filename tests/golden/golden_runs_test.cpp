// The stored runs of the real program (tests/fixtures/runs/): each one, played again from its
// script, seed and clock, must show what it showed when it was recorded. A change to what the
// player sees fails here with the differences named. After such a change on purpose, look at
// the new pictures and re-record: ./scripts/record-golden-runs.sh
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/GoldenRun.h"
#include "support/ProgramFixture.h"

namespace fs = std::filesystem;

namespace {
// A channel of a pixel may differ by this much: what a renderer's rounding can move.
constexpr int kTolerance = 3;
const char* kReRecord =
    "if the change is on purpose, look at the new pictures and re-record with "
    "./scripts/record-golden-runs.sh";

bool recording() {
    const char* r = std::getenv("PELMORA_RECORD_GOLDEN");
    return r && *r && std::string(r) != "0";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

class GoldenRunsTest : public ProgramFixture {
  protected:
    // Plays the run into `out` (its dumps and screenshot); empty, or why it could not play.
    std::string play(const GoldenRun& run, const std::string& out,
                     const std::vector<std::string>& extra = {}) {
        fs::remove_all(out);
        fs::create_directories(out);
        const std::string script = ProgramRun::writeScript(out + "/script", run.scriptInto(out));
        std::vector<std::string> args = run.args(storage(run.name), script);
        args.insert(args.end(), extra.begin(), extra.end());
        fs::remove_all(storage(run.name));
        const ProgramRun played = ProgramRun::run(args);
        if (played.exitCode != 0)
            return "the program ended with " + std::to_string(played.exitCode) +
                   joined(played.lines);
        return "";
    }

    // Stores what a play showed as the run's recording.
    static void record(const GoldenRun& run, const std::string& out) {
        for (int frame : run.dumpFrames)
            std::ofstream(run.dumpFile(frame), std::ios::trunc)
                << normalizedDump(dump(out + "/dump_" + std::to_string(frame) + ".json"));
        fs::copy_file(out + "/screenshot_" + std::to_string(run.screenshotFrame) + ".png",
                      run.screenshotFile(), fs::copy_options::overwrite_existing);
    }

    // How a play differs from the run's recording, one message a dump or picture; none when it
    // shows the same. The pictures of a differing screenshot are kept in `keep`.
    static std::vector<std::string> differences(const GoldenRun& run, const std::string& out,
                                                const std::string& keep) {
        std::vector<std::string> found;
        for (int frame : run.dumpFrames) {
            const auto expected = dump(run.dumpFile(frame));
            if (!expected.is_object()) {
                found.push_back(run.dumpFile(frame) + " is missing");
                continue;
            }
            const std::string actual =
                normalizedDump(dump(out + "/dump_" + std::to_string(frame) + ".json"));
            const auto diff = dumpDifferences(expected, nlohmann::json::parse(actual));
            if (!diff.empty())
                found.push_back("the display tree at frame " + std::to_string(frame) +
                                " differs from the recording:" + joined(diff));
        }
        const auto expected = rt::BitmapData::loadPng(run.screenshotFile());
        const auto actual = rt::BitmapData::loadPng(out + "/screenshot_" +
                                                    std::to_string(run.screenshotFrame) + ".png");
        if (!expected || !actual) {
            found.push_back(run.screenshotFile() +
                            (expected ? ": the play wrote none" : " is missing"));
            return found;
        }
        rt::BitmapData marked(expected->width(), expected->height(), false, 0xFF000000u);
        const PixelDifference d = pixelDifferences(*expected, *actual, kTolerance, &marked);
        if (d.count == 0) return found;
        fs::create_directories(keep);
        actual->savePng(keep + "/actual.png");
        marked.savePng(keep + "/differences.png");
        std::ostringstream say;
        say << "the screenshot at frame " << run.screenshotFrame << " differs in " << d.count
            << " pixels (by up to " << d.worst << " in a channel) within x " << d.box.x << "-"
            << d.box.right() - 1 << ", y " << d.box.y << "-" << d.box.bottom() - 1
            << "; the new picture and the differences (red) are in " << keep;
        found.push_back(say.str());
        return found;
    }
};

class GoldenStoredRunTest : public GoldenRunsTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(GoldenStoredRunTest, PlaysAsRecorded) {
    std::string err;
    const auto run = GoldenRun::load(GoldenRun::root() + "/" + GetParam(), &err);
    ASSERT_TRUE(run) << err;
    const std::string out = folder + "/out";
    const std::string failed = play(*run, out);
    ASSERT_EQ(failed, "");
    if (recording()) return record(*run, out);
    const auto diff =
        differences(*run, out, std::string(PELMORA_BUILD_DIR) + "/golden-diff/" + run->name);
    EXPECT_TRUE(diff.empty()) << joined(diff) << "\n" << kReRecord;
}

INSTANTIATE_TEST_SUITE_P(Stored, GoldenStoredRunTest, ::testing::ValuesIn(GoldenRun::names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The runs catch what they are for: a piece's animation one frame longer and a changed HUD text,
// played from an asset folder of the program's own art with those two edits, fail the pot run
// with both named and the picture kept; recording the run from that play makes it pass again.
TEST_F(GoldenRunsTest, AChangedPieceAndHudTextFailTheRunUntilItIsRecordedAgain) {
    // The asset folder: the built one, with its library copied and edited.
    const fs::path built = fs::path(ProgramRun::program()).parent_path() / "assets";
    const fs::path assets = fs::path(folder) / "assets";
    fs::create_directories(assets);
    for (const auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "library")
            fs::create_symlink(e.path(), assets / e.path().filename());
    fs::copy(built / "library", assets / "library");
    // One edit of a library file, found in its tree: the function changes the value it is given.
    auto edit = [&](const std::string& file,
                    const std::function<bool(nlohmann::ordered_json&)>& f) {
        const fs::path p = assets / "library" / file;
        std::ifstream in(p);
        auto lib = nlohmann::ordered_json::parse(in, nullptr, false);
        std::function<bool(nlohmann::ordered_json&)> walk = [&](nlohmann::ordered_json& v) {
            if (f(v)) return true;
            if (v.is_structured())
                for (auto& child : v)
                    if (walk(child)) return true;
            return false;
        };
        ASSERT_TRUE(walk(lib)) << p << " has nothing to edit";
        std::ofstream(p, std::ios::trunc) << lib.dump(1);
    };
    edit("pieces.json", [](nlohmann::ordered_json& v) {
        if (!v.is_object() || !v.contains("PieceStar")) return false;
        v["PieceStar"]["frames"] = v["PieceStar"]["frames"].get<int>() + 1;
        return true;
    });
    edit("main.json", [](nlohmann::ordered_json& v) {
        if (!v.is_object() || !v.contains("text") || v["text"] != "メニュー") return false;
        v["text"] = "めにゅー";
        return true;
    });

    // A copy of the pot run, to be recorded anew.
    const fs::path copy = fs::path(folder) / "runs" / "pot_merge";
    fs::create_directories(copy.parent_path());
    fs::copy(GoldenRun::root() + "/pot_merge", copy);
    std::string err;
    const auto run = GoldenRun::load(copy.string(), &err);
    ASSERT_TRUE(run) << err;
    const std::string out = folder + "/out", keep = folder + "/diff";
    const std::vector<std::string> edited{"--assets", assets.string()};

    ASSERT_EQ(play(*run, out, edited), "");
    const auto diff = differences(*run, out, keep);
    EXPECT_TRUE(anyContains(diff, "/star: totalFrames 14 -> 15")) << joined(diff);
    EXPECT_TRUE(anyContains(diff, ": text \"メニュー\" -> \"めにゅー\"")) << joined(diff);
    EXPECT_TRUE(anyContains(diff, "the screenshot at frame 410 differs")) << joined(diff);
    EXPECT_TRUE(fs::exists(keep + "/actual.png") && fs::exists(keep + "/differences.png"));

    record(*run, out);
    ASSERT_EQ(play(*run, out, edited), "");
    EXPECT_EQ(differences(*run, out, keep), std::vector<std::string>{});
    // The built art still plays the stored recording, not the edited one.
    ASSERT_EQ(play(*run, out), "");
    EXPECT_FALSE(differences(*run, out, keep).empty());
}
