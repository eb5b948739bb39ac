// pelmora_gen_assets ASSET_DIR [--empty-db FILE]...
//
// --empty-db FILE: writes ASSET_DIR/FILE as an empty SQLite database unless it exists (a
// database the game opens read-only from its install folder).
//
// Draws the library's placeholder bitmaps into ASSET_DIR/bitmaps/NAME.png and synthesises its
// placeholder sounds into ASSET_DIR/sounds/ID.wav, from the recipes of the library files in
// ASSET_DIR/library (their top-level "bitmaps" and "sounds" lists). A family or sound whose
// recipe and generator are unchanged since its last run, and whose files all exist, is
// skipped. Work runs on all cores; a malformed recipe stops the run with a message naming it.
//
// Bitmap recipe (one family):
//   {"name": "tenpura{n}a",        picture name; {n} stands for each number
//    "numbers": [[1, 200], 7],      whole numbers and [from, to] ranges (omit for one picture)
//    "width": 120, "height": 120,   picture size in pixels
//    "sized": true,                 optional: each number is a size; the picture is N x N, the
//                                   drawing made for width x height scaled to it
//    "draw": [command, ...]}        drawn in order onto a transparent picture
// Commands (state carries over between them):
//   ["fill", colour, alpha?]  ["nofill"]  ["line", width, colour, alpha?]  ["noline"]
//   ["rect", x, y, w, h]  ["rrect", x, y, w, h, cornerDiameter]  ["circle", cx, cy, r]
//   ["ellipse", x, y, w, h]  ["poly", x1, y1, x2, y2, x3, y3, ...]
//   ["star", cx, cy, outerR, innerR, points]
//   ["crumbs", cx, cy, ringR, count, dotR]   dots round a ring, scattered by the number
//   ["text", text, cx, cy, size, bold?]      centred; {n} is the number; the line outlines it
// A colour is "#RRGGBB" or "hue:S:L": the hue comes from the picture's number (a golden angle
// per step, so neighbours differ), S and L are saturation and lightness in per cent.
//
// Sound recipe:
//   {"id": "se_button",            file name (no '/' or '.')
//    "wave": "square",             sine | square | triangle | saw | noise
//    "notes": [72, 79, 0, 84],     note numbers (69 = A 440 Hz, fractions allowed), 0 rests
//    "step": 0.06,                 seconds per note
//    "slide": true,                one tone gliding through the notes instead of steps
//    "bass": [48, 55], "bassStep": 0.5,   an optional triangle bass line
//    "volume": 0.5,                0 to 1
//    "loop": true}                 music: no tail, so the file repeats seamlessly
// Output: 16-bit PCM WAV, 44.1 kHz, stereo.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "BitmapRecipe.h"
#include "SoundRecipe.h"
#include "runtime/library/Library.h"

namespace fs = std::filesystem;

namespace {

// Changes with every build of the generator, so new drawing code redraws everything.
const char* const GENERATOR_BUILD = __DATE__ " " __TIME__;

std::string fingerprint(const std::string& recipe) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& s : {recipe, std::string(GENERATOR_BUILD)})
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string stampName(const std::string& s) {
    std::string out;
    for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '-';
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One unit of work: a slice of a family's pictures, or one sound.
struct Task {
    const BitmapRecipe* bitmap = nullptr;
    const SoundRecipe* sound = nullptr;
    std::vector<int> numbers;
    std::vector<std::string> names;
    int group = 0;
};

struct Group {
    fs::path stamp;
    std::string print;
    std::atomic<bool> failed{false};
};

// An empty database with a valid header (a 0-byte file would be one too, but looks broken).
bool writeEmptyDatabase(const fs::path& path, std::string* error) {
    if (fs::exists(path) && fs::file_size(path) > 0) return true;
    const fs::path part = path.string() + ".part";
    fs::remove(part);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(part.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) *error = "cannot write " + path.string() + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    std::error_code ec;
    if (ok) fs::rename(part, path, ec);
    if (ok && ec) {
        *error = "cannot write " + path.string() + ": " + ec.message();
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> emptyDatabases;
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--empty-db") emptyDatabases.push_back(argv[i + 1]);
    if (argc < 2 || (argc - 2) % 2 != 0 || emptyDatabases.size() != size_t(argc - 2) / 2) {
        std::fprintf(stderr, "usage: pelmora_gen_assets ASSET_DIR [--empty-db FILE]...\n");
        return 2;
    }
    fs::path assets = argv[1];
    std::string err;
    for (const std::string& name : emptyDatabases)
        if (name.find('/') != std::string::npos || !writeEmptyDatabase(assets / name, &err)) {
            std::fprintf(stderr, "[gen_assets] <ERROR> %s\n",
                         err.empty() ? ("bad database name " + name).c_str() : err.c_str());
            return 1;
        }
    rt::Library& lib = rt::Library::get();
    if (!lib.loadDir((assets / "library").string(), &err)) {
        std::fprintf(stderr, "[gen_assets] <ERROR> %s\n", err.c_str());
        return 1;
    }

    std::vector<BitmapRecipe> bitmaps(lib.bitmapRecipes().size());
    std::vector<SoundRecipe> sounds(lib.soundRecipes().size());
    for (size_t i = 0; i < bitmaps.size(); ++i)
        if (!bitmaps[i].parse(lib.bitmapRecipes()[i], &err)) {
            std::fprintf(stderr, "[gen_assets] <ERROR> %s\n", err.c_str());
            return 1;
        }
    for (size_t i = 0; i < sounds.size(); ++i)
        if (!sounds[i].parse(lib.soundRecipes()[i], &err)) {
            std::fprintf(stderr, "[gen_assets] <ERROR> %s\n", err.c_str());
            return 1;
        }

    fs::path bitmapDir = assets / "bitmaps", soundDir = assets / "sounds";
    std::error_code ec;
    fs::create_directories(bitmapDir / ".stamps", ec);
    fs::create_directories(soundDir / ".stamps", ec);

    std::vector<std::unique_ptr<Group>> groups;
    std::vector<Task> tasks;
    size_t skipped = 0, files = 0;
    auto upToDate = [&](const fs::path& stamp, const std::string& print, auto&& paths) {
        if (!fs::exists(stamp) || readFile(stamp) != print) return false;
        for (const fs::path& p : paths)
            if (!fs::exists(p)) return false;
        return true;
    };
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const BitmapRecipe& r = bitmaps[i];
        auto names = r.names();
        auto numbers = r.numbers();
        std::vector<fs::path> paths;
        for (auto& n : names) paths.push_back(bitmapDir / (n + ".png"));
        auto g = std::make_unique<Group>();
        g->stamp = bitmapDir / ".stamps" / stampName(r.pattern());
        g->print = fingerprint(lib.bitmapRecipes()[i].dump());
        if (upToDate(g->stamp, g->print, paths)) {
            skipped += names.size();
            continue;
        }
        const size_t slice = 20;
        for (size_t k = 0; k < names.size(); k += slice) {
            Task t;
            t.bitmap = &r;
            t.group = static_cast<int>(groups.size());
            size_t end = std::min(names.size(), k + slice);
            t.numbers.assign(numbers.begin() + k, numbers.begin() + end);
            t.names.assign(names.begin() + k, names.begin() + end);
            tasks.push_back(std::move(t));
        }
        groups.push_back(std::move(g));
    }
    for (size_t i = 0; i < sounds.size(); ++i) {
        auto g = std::make_unique<Group>();
        g->stamp = soundDir / ".stamps" / stampName(sounds[i].id());
        g->print = fingerprint(lib.soundRecipes()[i].dump());
        if (upToDate(g->stamp, g->print,
                     std::vector<fs::path>{soundDir / (sounds[i].id() + ".wav")})) {
            ++skipped;
            continue;
        }
        Task t;
        t.sound = &sounds[i];
        t.group = static_cast<int>(groups.size());
        tasks.push_back(std::move(t));
        groups.push_back(std::move(g));
    }
    // The longest work (music) first, so no thread is left with it at the end.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const Task& a, const Task& b) { return a.sound && !b.sound; });

    std::atomic<size_t> next{0}, written{0};
    std::mutex errMutex;
    std::vector<std::string> errors;
    auto worker = [&] {
        std::string e;
        for (size_t i; (i = next++) < tasks.size();) {
            const Task& t = tasks[i];
            bool ok = true;
            if (t.sound) {
                ok = t.sound->write((soundDir / (t.sound->id() + ".wav")).string(), &e);
                if (ok) ++written;
            } else {
                for (size_t k = 0; ok && k < t.names.size(); ++k) {
                    ok = t.bitmap->draw(t.numbers[k], (bitmapDir / (t.names[k] + ".png")).string(),
                                        &e);
                    if (ok) ++written;
                }
            }
            if (!ok) {
                groups[t.group]->failed = true;
                std::lock_guard<std::mutex> lock(errMutex);
                errors.push_back(e);
            }
        }
    };
    unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (auto& th : threads) th.join();

    for (auto& g : groups) {
        if (g->failed) continue;
        std::ofstream(g->stamp) << g->print;
    }
    for (auto& e : errors) std::fprintf(stderr, "[gen_assets] <ERROR> %s\n", e.c_str());
    files = written;
    std::fprintf(stderr, "[gen_assets] %zu files written, %zu up to date\n", files, skipped);
    return errors.empty() ? 0 : 1;
}
