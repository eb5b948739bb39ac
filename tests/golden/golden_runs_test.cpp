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

// How a play is made: in which window, and whether drawn plainly (every shape drawn anew and
// whole, as the renderer draws without its shortcuts).
struct PlayIn {
    std::optional<WindowSize> size;
    bool plain = false;
};

class GoldenRunsTest : public ProgramFixture {
  protected:
    // Plays the run into `out` (its dumps and screenshots); empty, or why it could not play.
    std::string play(const GoldenRun& run, const std::string& out,
                     const std::vector<std::string>& extra = {}, const PlayIn& in = {}) {
        fs::remove_all(out);
        fs::create_directories(out);
        const std::string script =
            ProgramRun::writeScript(out + "/script", run.scriptInto(out, in.size));
        std::vector<std::string> args = run.args(storage(run.name), script, in.size);
        args.insert(args.end(), extra.begin(), extra.end());
        fs::remove_all(storage(run.name));
        ProgramProcess played(args);
        played.env("PELMORA_PLAIN_RENDER",
                   in.plain ? std::optional<std::string>("1") : std::nullopt);
        const int code = played.run();
        if (code != 0)
            return "the program ended with " + std::to_string(code) + "\n" + played.err();
        return "";
    }

    // Stores what a play showed as the run's recording (its screenshot at that window size).
    static void record(const GoldenRun& run, const std::string& out,
                       const std::optional<WindowSize>& size = std::nullopt) {
        if (!size)
            for (int frame : run.dumpFrames)
                std::ofstream(run.dumpFile(frame), std::ios::trunc)
                    << normalizedDump(dump(out + "/dump_" + std::to_string(frame) + ".json"));
        fs::copy_file(out + "/" + GoldenRun::screenshotName(run.screenshotFrame, size),
                      run.screenshotFile(size), fs::copy_options::overwrite_existing);
    }

    // How two screenshots differ: none, or one message naming the pixels, with the new picture
    // and the differences kept in `keep`.
    static std::optional<std::string> pictureDifference(const std::string& expectedFile,
                                                        const std::string& actualFile,
                                                        const std::string& what,
                                                        const std::string& keep) {
        const auto expected = rt::BitmapData::loadPng(expectedFile);
        const auto actual = rt::BitmapData::loadPng(actualFile);
        if (!expected || !actual)
            return (expected ? actualFile : expectedFile) + " is missing or no PNG";
        rt::BitmapData marked(expected->width(), expected->height(), false, 0xFF000000u);
        const PixelDifference d = pixelDifferences(*expected, *actual, kTolerance, &marked);
        if (d.count == 0) return std::nullopt;
        fs::create_directories(keep);
        actual->savePng(keep + "/actual.png");
        marked.savePng(keep + "/differences.png");
        std::ostringstream say;
        say << what << " differs in " << d.count << " pixels (by up to " << d.worst
            << " in a channel) within x " << d.box.x << "-" << d.box.right() - 1 << ", y "
            << d.box.y << "-" << d.box.bottom() - 1
            << "; the new picture and the differences (red) are in " << keep;
        return say.str();
    }

    // How a play differs from the run's recording, one message a dump or picture; none when it
    // shows the same. The pictures of a differing screenshot are kept in `keep`.
    static std::vector<std::string> differences(
        const GoldenRun& run, const std::string& out, const std::string& keep,
        const std::optional<WindowSize>& size = std::nullopt) {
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
        if (auto d =
                pictureDifference(run.screenshotFile(size),
                                  out + "/" + GoldenRun::screenshotName(run.screenshotFrame, size),
                                  "the screenshot at frame " + std::to_string(run.screenshotFrame) +
                                      (size ? " in a " + size->text() + " window" : ""),
                                  keep))
            found.push_back(*d);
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
    const std::string keep = std::string(PELMORA_BUILD_DIR) + "/golden-diff/" + run->name;
    ASSERT_EQ(play(*run, out), "");
    if (recording()) record(*run, out);
    auto diff = differences(*run, out, keep);
    // In windows of other sizes the game is the same (its dumps) and shows the same scaled.
    for (const WindowSize& size : run->windowSizes) {
        ASSERT_EQ(play(*run, out, {}, {size}), "") << size.text();
        if (recording()) record(*run, out, size);
        for (const auto& d : differences(*run, out, keep + "/" + size.text(), size))
            diff.push_back(size.text() + ": " + d);
    }
    EXPECT_TRUE(diff.empty()) << joined(diff) << "\n" << kReRecord;
}

// What the renderer draws at a window size, from shapes it remembers and leaving out what is
// drawn over, is what drawing every shape anew and whole gives: on the screenshot's frame and
// the frames before it, each drawn into the picture of the one before as a window does.
TEST_P(GoldenStoredRunTest, EveryWindowSizeShowsWhatAPlainDrawingShows) {
    std::string err;
    const auto run = GoldenRun::load(GoldenRun::root() + "/" + GetParam(), &err);
    ASSERT_TRUE(run) << err;
    ASSERT_FALSE(run->windowSizes.empty()) << run->folder << "/run.json names no window sizes";
    const std::string keep = std::string(PELMORA_BUILD_DIR) + "/golden-diff/" + run->name;
    std::vector<std::string> diff;
    for (const WindowSize& size : run->windowSizes) {
        const std::string fast = folder + "/fast", plain = folder + "/plain";
        ASSERT_EQ(play(*run, fast, {}, {size}), "") << size.text();
        ASSERT_EQ(play(*run, plain, {}, {size, true}), "") << size.text();
        for (int f = run->screenshotFrame - GoldenRun::kWarmFrames; f <= run->screenshotFrame;
             ++f) {
            const std::string name = GoldenRun::screenshotName(f, size);
            if (auto d =
                    pictureDifference(plain + "/" + name, fast + "/" + name,
                                      "frame " + std::to_string(f) + " in a " + size.text() +
                                          " window, against its plain drawing,",
                                      keep + "/plain-" + size.text() + "-" + std::to_string(f)))
                diff.push_back(*d);
        }
    }
    EXPECT_TRUE(diff.empty()) << joined(diff);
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
