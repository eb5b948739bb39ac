#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Geometry.h"

// A window's size in pixels, as --window-size takes it ("480x840").
struct WindowSize {
    int width = 0, height = 0;
    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// A stored run of the real program, one folder under tests/fixtures/runs/: `script` (the
// headless script's input lines), `run.json` (seed, clock, the two frames dumped, the frame
// of the screenshot and the window sizes it is also taken at), and what that run showed when
// it was recorded: `dump_<frame>.json` for each dumped frame, `screenshot_<frame>.png` at the
// stage's own size and `screenshot_<frame>_<W>x<H>.png` at each window size.
struct GoldenRun {
    std::string name;
    std::string folder;
    std::uint64_t seed = 0;
    long long clockMs = 0;
    std::vector<int> dumpFrames;
    int screenshotFrame = 0;
    std::vector<WindowSize> windowSizes;
    std::vector<std::string> script;
    // At a window size the screenshot is taken on the frames before it too: a window draws every
    // frame, and a shape's remembered draw serves it only from its third draw on.
    static constexpr int kWarmFrames = 2;

    static std::string root() { return std::string(PELMORA_SOURCE_DIR) + "/tests/fixtures/runs"; }
    // The stored runs, by folder name.
    static std::vector<std::string> names();
    // The run stored in that folder (named by it); none, with the reason in err, when its files
    // are unusable.
    static std::optional<GoldenRun> load(const std::string& folder, std::string* err);

    std::string dumpFile(int frame) const {
        return folder + "/dump_" + std::to_string(frame) + ".json";
    }
    // The recorded screenshot, at the stage's size or at a window size.
    std::string screenshotFile(const std::optional<WindowSize>& size = std::nullopt) const {
        return folder + "/" + screenshotName(screenshotFrame, size);
    }
    static std::string screenshotName(int frame, const std::optional<WindowSize>& size) {
        return "screenshot_" + std::to_string(frame) + (size ? "_" + size->text() : "") + ".png";
    }
    // The script with the dumps and the screenshots written into outDir; at a window size with
    // the warm frames' screenshots before the last.
    std::vector<std::string> scriptInto(const std::string& outDir,
                                        const std::optional<WindowSize>& size = std::nullopt) const;
    // The program's arguments for a run on that storage folder and script, in a window of that
    // size (none: the stage's own).
    std::vector<std::string> args(const std::string& storage, const std::string& scriptFile,
                                  const std::optional<WindowSize>& size = std::nullopt) const;
};

// A dump in its stored form: only the objects drawn (hidden ones do not change what the player
// sees, and leaving them out keeps the runs still when a hidden layer is added), every bound
// rounded to hundredths and one object a line, so that a re-recording shows in a plain diff as
// the lines of the objects that changed.
std::string normalizedDump(const nlohmann::json& dump);

// What differs between an expected and an actual dump, one readable line each ("path: field
// expected -> actual", "missing path", "new path"), at most `limit` lines and a count of the
// rest. Numbers count as equal within 0.011.
std::vector<std::string> dumpDifferences(const nlohmann::json& expected,
                                         const nlohmann::json& actual, std::size_t limit = 25);

// Pixels of two pictures of one size that differ in any channel by more than the tolerance.
struct PixelDifference {
    int count = 0;
    int worst = 0;          // the largest channel difference seen
    rt::Rect box = {0, 0};  // the bounding box of the differing pixels
};
PixelDifference pixelDifferences(const rt::BitmapData& expected, const rt::BitmapData& actual,
                                 int tolerance, rt::BitmapData* marked = nullptr);

// --- implementation ----------------------------------------------------------------------------

inline std::vector<std::string> GoldenRun::names() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root(), ec))
        if (e.is_directory()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

inline std::optional<GoldenRun> GoldenRun::load(const std::string& folder, std::string* err) {
    GoldenRun r;
    r.name = std::filesystem::path(folder).filename().string();
    r.folder = folder;
    std::ifstream in(r.folder + "/run.json");
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("seed") || !j.contains("clock") ||
        !j.contains("dumpFrames") || !j.contains("screenshotFrame")) {
        *err = r.folder + "/run.json: needs seed, clock, dumpFrames and screenshotFrame";
        return std::nullopt;
    }
    r.seed = j["seed"].get<std::uint64_t>();
    r.clockMs = j["clock"].get<long long>();
    r.dumpFrames = j["dumpFrames"].get<std::vector<int>>();
    r.screenshotFrame = j["screenshotFrame"].get<int>();
    for (const auto& size : j.value("windowSizes", nlohmann::json::array())) {
        WindowSize w;
        const std::string text = size.is_string() ? size.get<std::string>() : "";
        if (std::sscanf(text.c_str(), "%dx%d", &w.width, &w.height) != 2 || w.width < 1 ||
            w.height < 1 || w.text() != text) {
            *err = r.folder + "/run.json: a window size is WIDTHxHEIGHT, not " + size.dump();
            return std::nullopt;
        }
        r.windowSizes.push_back(w);
    }
    std::ifstream s(r.folder + "/script");
    if (!s) {
        *err = r.folder + "/script: missing";
        return std::nullopt;
    }
    for (std::string line; std::getline(s, line);) r.script.push_back(line);
    return r;
}

inline std::vector<std::string> GoldenRun::scriptInto(const std::string& outDir,
                                                      const std::optional<WindowSize>& size) const {
    std::vector<std::string> lines = script;
    for (int f : dumpFrames)
        lines.push_back(std::to_string(f) + " dump " + outDir + "/dump_" + std::to_string(f) +
                        ".json");
    for (int f = size ? std::max(1, screenshotFrame - kWarmFrames) : screenshotFrame;
         f <= screenshotFrame; ++f)
        lines.push_back(std::to_string(f) + " screenshot " + outDir + "/" +
                        screenshotName(f, size));
    return lines;
}

inline std::vector<std::string> GoldenRun::args(const std::string& storage,
                                                const std::string& scriptFile,
                                                const std::optional<WindowSize>& size) const {
    const int last =
        std::max(screenshotFrame, *std::max_element(dumpFrames.begin(), dumpFrames.end()));
    std::vector<std::string> args = {"--headless",
                                     "--storage",
                                     storage,
                                     "--script",
                                     scriptFile,
                                     "--clock",
                                     std::to_string(clockMs),
                                     "--seed",
                                     std::to_string(seed),
                                     "--frames",
                                     std::to_string(last)};
    if (size) args.insert(args.end(), {"--window-size", size->text()});
    return args;
}

namespace golden_detail {
inline nlohmann::json rounded(const nlohmann::json& v) {
    if (v.is_number_float()) return std::round(v.get<double>() * 100) / 100;
    if (v.is_object()) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [k, x] : v.items()) o[k] = rounded(x);
        return o;
    }
    return v;
}
inline std::string shortText(const nlohmann::json& v) {
    std::string s = v.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}
inline bool same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= 0.011;
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& [k, x] : a.items())
            if (!b.contains(k) || !same(x, b[k])) return false;
        return true;
    }
    return a == b;
}
}  // namespace golden_detail

inline std::string normalizedDump(const nlohmann::json& dump) {
    std::ostringstream out;
    out << "{";
    bool first = true;
    for (const auto& [k, v] : dump.items()) {
        if (k == "objects") continue;
        out << (first ? "" : ", ") << nlohmann::json(k).dump() << ": " << v.dump();
        first = false;
    }
    out << (first ? "" : ", ") << "\"objects\": [\n";
    std::vector<std::string> lines;
    if (dump.contains("objects"))
        for (const auto& o : dump["objects"])
            if (o.value("shown", true)) lines.push_back(golden_detail::rounded(o).dump());
    for (std::size_t i = 0; i < lines.size(); ++i)
        out << lines[i] << (i + 1 < lines.size() ? ",\n" : "\n");
    out << "]}\n";
    return out.str();
}

inline std::vector<std::string> dumpDifferences(const nlohmann::json& expected,
                                                const nlohmann::json& actual, std::size_t limit) {
    using golden_detail::same;
    using golden_detail::shortText;
    std::vector<std::string> lines;
    std::size_t more = 0;
    auto note = [&](std::string line) {
        if (lines.size() < limit)
            lines.push_back(std::move(line));
        else
            ++more;
    };
    for (const auto& [k, v] : expected.items()) {
        if (k == "objects") continue;
        if (!actual.contains(k) || !same(v, actual[k]))
            note(k + ": " + shortText(v) + " -> " +
                 (actual.contains(k) ? shortText(actual[k]) : "none"));
    }
    std::map<std::string, const nlohmann::json*> byPath;
    const auto none = nlohmann::json::array();
    const auto& got = actual.contains("objects") ? actual["objects"] : none;
    for (const auto& o : got) byPath[o.value("path", "")] = &o;
    std::map<std::string, bool> seen;
    for (const auto& e : expected.contains("objects") ? expected["objects"] : none) {
        const std::string path = e.value("path", "");
        seen[path] = true;
        auto it = byPath.find(path);
        if (it == byPath.end()) {
            note("missing " + path + " (" + e.value("class", "") + ")");
            continue;
        }
        const nlohmann::json& a = *it->second;
        for (const auto& [k, v] : e.items())
            if (!a.contains(k) || !same(v, a[k]))
                note(path + ": " + k + " " + shortText(v) + " -> " +
                     (a.contains(k) ? shortText(a[k]) : "none"));
        for (const auto& [k, v] : a.items())
            if (!e.contains(k)) note(path + ": " + k + " none -> " + shortText(v));
    }
    for (const auto& a : got) {
        const std::string path = a.value("path", "");
        if (!seen.count(path)) note("new " + path + " (" + a.value("class", "") + ")");
    }
    if (more) lines.push_back("... and " + std::to_string(more) + " more");
    return lines;
}

inline PixelDifference pixelDifferences(const rt::BitmapData& expected,
                                        const rt::BitmapData& actual, int tolerance,
                                        rt::BitmapData* marked) {
    PixelDifference d;
    const int w = std::min(expected.width(), actual.width());
    const int h = std::min(expected.height(), actual.height());
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = expected.getPixel32(x, y), b = actual.getPixel32(x, y);
            int worst = 0;
            for (int shift : {0, 8, 16, 24}) {
                const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
                worst = std::max(worst, std::abs(ca - cb));
            }
            if (marked) {
                // The expected picture dimmed, with every pixel beyond the tolerance in red.
                const std::uint32_t grey =
                    (((a >> 16) & 0xFF) + ((a >> 8) & 0xFF) + (a & 0xFF)) / 6;
                marked->setPixel32(
                    x, y,
                    worst > tolerance ? 0xFFFF0000u : 0xFF000000u | grey << 16 | grey << 8 | grey);
            }
            if (worst <= tolerance) continue;
            ++d.count;
            d.worst = std::max(d.worst, worst);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (expected.width() != actual.width() || expected.height() != actual.height())
        d.count +=
            std::abs(expected.width() * expected.height() - actual.width() * actual.height()) + 1;
    if (x1 >= 0) d.box = {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    return d;
}
