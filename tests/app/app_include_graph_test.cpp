// The game's folders depend one way, lowest first: the runtime, the leaf utilities, the game
// state and its save store, the UI kit, the platform services, the ads, the clips, the popups and
// screens, the scenes, and the app frame that builds and wires them all. A folder includes only
// itself and the folders before it; what a lower part needs of a higher one it asks through an
// interface of its own, which the higher one implements (the parts reach the app's services
// through ui/GameServices.h and the lifecycle through ui/IFLifecycle.h; clips and popups ask the
// scene through clips/IFMainScene.h and screens/IFPopupScene.h; the state asks the root and the
// scene through state/IFStateRoot.h). An include against the order ties folders into a cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// The quoted includes of every source file under a folder of src/ ("" for all of it), as
// "file:line" and the header.
std::vector<std::pair<std::string, std::string>> includesUnder(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::filesystem::path src = std::filesystem::path(PELMORA_SOURCE_DIR) / "src";
    for (const auto& e : std::filesystem::recursive_directory_iterator(src / folder)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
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

const std::vector<std::string> kOrder = {"runtime", "util",  "state",   "ui",    "services",
                                         "ads",     "clips", "screens", "scene", "app"};

// The folder of a path under src/ ("" for a file at its top: the program's entry).
std::string folderOf(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

int rank(const std::string& folder) {
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        if (kOrder[i] == folder) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(AppIncludeGraphTest, EachFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
    const auto includes = includesUnder("");
    EXPECT_GT(includes.size(), 1000u);
    for (const auto& [where, header] : includes) {
        const std::string from = folderOf(where), to = folderOf(header);
        if (from.empty()) continue;  // the entry sits above the app frame
        ASSERT_GE(rank(from), 0) << from << "/ has no place in the folder order";
        ASSERT_GE(rank(to), 0) << where << " includes \"" << header << "\", outside the order";
        EXPECT_LE(rank(to), rank(from)) << where << " includes \"" << header << "\"";
    }
}

TEST(AppIncludeGraphTest, TheOrderNamesEveryFolderOfTheSources) {
    const std::filesystem::path src = std::filesystem::path(PELMORA_SOURCE_DIR) / "src";
    std::vector<std::string> folders;
    for (const auto& e : std::filesystem::directory_iterator(src))
        if (e.is_directory()) folders.push_back(e.path().filename().string());
    EXPECT_EQ(folders.size(), kOrder.size());
    for (const auto& f : folders) EXPECT_GE(rank(f), 0) << f;
}
