// The root of the app frame (app/Main.h) wires everything, so everything below it must do
// without it: the runtime includes nothing of the game, the leaf utilities only the runtime, the
// game state and its save store only those two (what they need of the root and the scene they
// ask through interfaces of their own), ui, services and ads, in that order, only themselves and
// what lies below (ui reaches the lifecycle, the platform services and the ad counters through
// ui/IFLifecycle.h, which MainShori implements), the ads nothing of the clips, screens and scene,
// the clips nothing of the screens and scene, the screens nothing of the scene (clips and popups
// ask the scene through clips/IFMainScene.h and screens/IFPopupScene.h), and nothing outside the
// app frame includes the root (the parts reach what they use through ui/GameServices.h, which the
// root implements). A file that breaks this ties its folder back into one include cycle with the
// whole game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// The quoted includes of every source file under a folder of src/ ("" for all of it), as
// "file:line" and the header; with headersOnly, of its headers alone.
std::vector<std::pair<std::string, std::string>> includesUnder(const std::string& folder,
                                                               bool headersOnly = false) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::filesystem::path src = std::filesystem::path(PELMORA_SOURCE_DIR) / "src";
    for (const auto& e : std::filesystem::recursive_directory_iterator(src / folder)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && (headersOnly || ext != ".cpp"))) continue;
        std::ifstream in(e.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const auto at = line.find("#include \"");
            if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
            const auto start = at + 10, end = line.find('"', start);
            if (end == std::string::npos) continue;
            out.emplace_back(
                std::filesystem::relative(e.path(), src).string() + ":" + std::to_string(n),
                line.substr(start, end - start));
        }
    }
    return out;
}

bool startsWithAny(const std::string& s, const std::vector<std::string>& prefixes) {
    for (const auto& p : prefixes)
        if (s.rfind(p, 0) == 0) return true;
    return false;
}
}  // namespace

TEST(AppIncludeGraphTest, EachFolderUpToTheAdsIncludesOnlyItselfAndWhatLiesBelow) {
    struct Case {
        std::string folder;
        std::vector<std::string> allowed;    // include prefixes allowed; empty: any but the root
        std::vector<std::string> forbidden;  // includes never allowed
    };
    const Case cases[] = {
        {"runtime", {"runtime/"}, {}},
        {"util", {"runtime/", "util/"}, {}},
        {"state", {"runtime/", "util/", "state/"}, {}},
        {"ui", {"runtime/", "util/", "state/", "ui/"}, {}},
        {"services", {"runtime/", "util/", "state/", "ui/", "services/"}, {}},
        {"ads", {"runtime/", "util/", "state/", "ui/", "services/", "ads/"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto includes = includesUnder(c.folder);
        EXPECT_FALSE(includes.empty());
        for (const auto& [where, header] : includes) {
            const bool bad = (!c.allowed.empty() && !startsWithAny(header, c.allowed)) ||
                             startsWithAny(header, c.forbidden);
            EXPECT_FALSE(bad) << where << " includes \"" << header << "\"";
        }
    }
}

TEST(AppIncludeGraphTest, TheAdsTheClipsAndTheScreensIncludeNothingOfWhatLiesAbove) {
    struct Case {
        std::string folder;
        std::vector<std::string> forbidden;  // include prefixes never allowed
    };
    const Case cases[] = {
        {"ads", {"clips/", "screens/", "scene/"}},
        {"clips", {"screens/", "scene/"}},
        {"screens", {"scene/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto includes = includesUnder(c.folder);
        EXPECT_FALSE(includes.empty());
        for (const auto& [where, header] : includes) {
            EXPECT_FALSE(startsWithAny(header, c.forbidden))
                << where << " includes \"" << header << "\"";
        }
    }
}

TEST(AppIncludeGraphTest, NothingOutsideTheAppFrameIncludesTheRoot) {
    const auto includes = includesUnder("");
    EXPECT_FALSE(includes.empty());
    for (const auto& [where, header] : includes) {
        if (where.rfind("app/", 0) == 0) continue;
        EXPECT_NE(header, "app/Main.h") << where;
    }
}
