#include "runtime/backend/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace rt {
namespace {

template <class T>
bool whole(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& out,
                          std::string* error) {
    LaunchOptions o;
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
        if (a == "--version") {
            o.version = true;
            continue;
        }
        static const char* withValue[] = {"--frames", "--storage", "--seed",  "--platform",
                                          "--clock",  "--assets",  "--script"};
        bool known = false;
        for (const char* w : withValue) known = known || a == w;
        if (!known) return bad("unknown option " + a);
        if (i + 1 >= args.size()) return bad(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--frames") {
            int n;
            if (!whole(v, n) || n < 0) return bad("--frames takes a whole number, not " + v);
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t s;
            if (!whole(v, s)) return bad("--seed takes a whole number, not " + v);
            o.seed = s;
        } else if (a == "--clock") {
            double ms;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
            if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(ms) || ms < 0)
                return bad("--clock takes milliseconds since the epoch, not " + v);
            o.clockMs = ms;
        } else if (a == "--platform") {
            if (v != "desktop" && v != "ios" && v != "android")
                return bad("--platform takes desktop, ios or android, not " + v);
            o.platform = v;
        } else if (v.empty()) {
            return bad(a + " needs a value");
        } else if (a == "--storage") {
            o.storage = v;
        } else if (a == "--assets") {
            o.assets = v;
        } else {
            o.script = v;
        }
    }
    out = std::move(o);
    return true;
}

std::string LaunchOptions::usage() {
    return "usage: pelmora [--headless] [options]\n"
           "  --headless           run on virtual time without a window, then exit\n"
           "  --frames N           headless: number of steps (default: up to the script's end)\n"
           "  --script FILE        headless: commands at frame numbers\n"
           "  --clock EPOCH_MS     headless: wall clock at the start (default: now)\n"
           "  --storage DIR        save data folder (window default: $XDG_DATA_HOME/pelmora,\n"
           "                       else ~/.local/share/pelmora; headless default: a fresh\n"
           "                       temporary folder, removed at the end)\n"
           "  --assets DIR         asset folder (default: $PELMORA_ASSETS, else the program's)\n"
           "  --seed S             seed of the random generator\n"
           "  --platform NAME      device profile: desktop, ios or android\n"
           "  --version            print the version and exit\n"
           "  --help               print this and exit\n"
           "environment:\n"
           "  PELMORA_ASSETS       the asset folder\n"
           "  PELMORA_API_HOST     the app API host (empty: the game plays offline)\n"
           "  PELMORA_PUSH_HOST    the push host: iOS device registrations (empty: none)\n"
           "  PELMORA_PUSH_TOKEN_HOST  the push token host (empty: the push host)\n"
           "  PELMORA_ATTRIBUTION_API_KEY  the attribution service's key (empty: it does not\n"
           "                       start; never written to the log)\n"
           "  PELMORA_WEB_HOST     the host of the game's web pages (empty: none)\n"
           "  PELMORA_APP_VERSION  the version the game reports to its servers\n"
           "  PELMORA_SEND_EVENTS  1: upload usage events from the desktop too (default: none\n"
           "                       leave the desktop; each counts as delivered)\n"
           "  PELMORA_STORE_SCHEMES  schemes besides http and https that links in the maker's\n"
           "                       own ads may open outside (default: itms-apps,market)\n"
           "  PELMORA_AD_PASS_HOST  host of the ad network whose pages those ads keep inside\n"
           "                       (empty: none)\n"
           "  XDG_DATA_HOME, HOME  where the window's save folder lies\n"
           "  TMPDIR               where a headless run makes its temporary folder\n"
           "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's choice of display and sound drivers\n";
}

std::string LaunchOptions::versionLine() {
    return std::string("pelmora ") + PELMORA_VERSION + "\n";
}

}  // namespace rt
