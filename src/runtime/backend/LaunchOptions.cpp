/*
 * Turns the program's arguments into a LaunchOptions and builds the texts that describe them.
 * Checking has two stages: parse refuses arguments of the wrong form and stops at the first one,
 * and valueError then refuses a well-formed clock time that Clock cannot hold. The usage and
 * version texts read the current AppIdentity and AppDescriptor, so main sets the identity before
 * it parses, as a parse error already prints the usage.
 */
#include "runtime/backend/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/loop/Clock.h"
#include "runtime/loop/RtLog.h"
#include "runtime/platform/AppDescriptor.h"
#include "runtime/platform/AppIdentity.h"

namespace rt {
namespace {

// Succeeds only if the number takes up the entire text: "12x" stops at the x and is refused, as
// are an empty text, a leading space or plus sign and a number too large for T. A signed T still
// lets a minus sign through, so callers check the range themselves.
template <class T>
bool whole(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "WxH", each side a whole number of pixels from 1 to kMaxWindowSide.
constexpr int kMaxWindowSide = 8192;
// Splits at the first x, so "480x840" gives 480 and 840, while "480x840x2" fails because "840x2"
// is no whole number. A refused text leaves `out` as it was.
bool pixelSize(const std::string& s, std::pair<int, int>& out) {
    const auto x = s.find('x');
    int w, h;
    if (x == std::string::npos || !whole(s.substr(0, x), w) || !whole(s.substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    out = {w, h};
    return true;
}

}  // namespace

// Fills a local copy and hands it over only at the end, so a failure leaves `out` untouched. When
// an option is repeated the last value wins, and --help does not stop the loop: a bad option after
// it is still an error.
bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& out,
                          std::string* error) {
    LaunchOptions o;
    // Returns false so that a check can set the message and leave in one statement; a null `error`
    // is allowed.
    auto bad = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version" || a == "-V") {
            o.version = true;
            continue;
        }
        static const char* withValue[] = {"--frames", "--storage", "--seed",   "--platform",
                                          "--clock",  "--assets",  "--script", "--window-size"};
        bool known = false;
        for (const char* w : withValue) known = known || a == w;
        // Tested before the value is looked for, so an unknown option at the end is called
        // unknown, not short of a value.
        if (!known) return bad("unknown option " + cutToken(a));
        if (i + 1 >= args.size()) return bad(a + " needs a value");
        // Takes the next argument whatever it looks like: "--storage --headless" names a folder
        // called --headless.
        const std::string& v = args[++i];
        if (a == "--frames") {
            int n;
            // Zero passes, and the headless driver then ends without taking a step.
            if (!whole(v, n) || n < 0)
                return bad("--frames takes a whole number, not " + cutToken(v));
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t s;
            // Read as unsigned, so "-1" is refused instead of wrapping round to a huge seed.
            if (!whole(v, s)) return bad("--seed takes a whole number, not " + cutToken(v));
            o.seed = s;
        } else if (a == "--clock") {
            double ms;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
            // from_chars also reads "inf" and "nan", hence the isfinite test. A negative time
            // passes here and is left to valueError.
            if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(ms))
                return bad("--clock takes milliseconds since the epoch, not " + cutToken(v));
            o.clockMs = ms;
        } else if (a == "--window-size") {
            std::pair<int, int> size;
            if (!pixelSize(v, size))
                return bad("--window-size takes WIDTHxHEIGHT in pixels (1 to " +
                           std::to_string(kMaxWindowSide) + " each), not " + v);
            o.windowSize = size;
        } else if (a == "--platform") {
            if (v != "desktop" && v != "ios" && v != "android")
                return bad("--platform takes desktop, ios or android, not " + cutToken(v));
            o.platform = v;
        } else if (v.empty()) {
            // Guards the three path options below; the branches above refuse an empty value by
            // their own checks.
            return bad(a + " needs a value");
        } else if (a == "--storage") {
            o.storage = v;
        } else if (a == "--assets") {
            o.assets = v;
        } else {
            // Only --script is left here. A name added to withValue without a branch of its own
            // would land here too and be stored as the script.
            o.script = v;
        }
    }
    out = std::move(o);
    return true;
}

std::string LaunchOptions::valueError() const {
    if (clockMs && !Clock::wallInRange(*clockMs)) {
        char text[32];
        // Fifteen digits print 253402300800000, the first millisecond past the end, in full and
        // not in exponent form.
        std::snprintf(text, sizeof text, "%.15g", *clockMs);
        return std::string("--clock ") + text +
               " lies outside 1970-01-01 to 9999-12-31 (0 to 253402300799999 ms since the epoch)";
    }
    return "";
}

std::string LaunchOptions::usage() {
    const AppIdentity& app = AppIdentity::current();
    const std::string& n = app.name;
    const std::string assets = app.settingName("ASSETS");
    std::string settingLine = "  " + assets;
    // Pads to column 23, where the descriptions of the other environment lines start; a longer
    // name still gets one space. settingsHelp follows with no line break added, so it has to bring
    // its own.
    settingLine.append(settingLine.size() < 23 ? 23 - settingLine.size() : 1, ' ');
    return "usage: " + n +
           " [--headless] [options]\n"
           "  --headless           run on virtual time without a window, then exit\n"
           "  --frames N           headless: number of steps (default: up to the script's end)\n"
           "  --script FILE        headless: commands at frame numbers\n"
           "  --clock EPOCH_MS     headless: wall clock at the start (default: now)\n"
           "  --window-size WxH    headless: the window's size in pixels that screenshots show\n"
           "                       (default: the stage's own size, at scale 1)\n"
           "  --storage DIR        save data folder (window default: $XDG_DATA_HOME/" +
           n + ",\n                       else ~/.local/share/" + n +
           "; headless default: a fresh\n"
           "                       temporary folder, removed at the end)\n"
           "  --assets DIR         asset folder (default: $" +
           assets +
           ", else the program's)\n"
           "  --seed S             seed of the random generator\n"
           "  --platform NAME      device profile: desktop, ios or android\n"
           "  -V, --version        print the version and exit\n"
           "  -h, --help           print this and exit\n"
           "environment:\n" +
           settingLine + "the asset folder\n" + app.settingsHelp +
           "  XDG_DATA_HOME, HOME  where the window's save folder lies\n"
           "  TMPDIR               where a headless run makes its temporary folder\n"
           "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's choice of display and sound drivers\n";
}

// Ends the line itself because main prints it with fputs, which adds no line break.
std::string LaunchOptions::versionLine() {
    return AppIdentity::current().name + " " + AppDescriptor::current().versionNumber + "\n";
}

}  // namespace rt
