/*
 * Builds the ad pages' addresses, judges a finished page by its title, and decides whether an
 * address a view is about to open stays inside, goes outside or is refused. pageUrl gives the
 * fixed address and withRandomSuffix the one really loaded; judge needs both to recognise the ad's
 * own page. follow ties this together: it reads the settings, asks judge, and cancels the change
 * unless the answer is Navigate.
 */
#include "ads/common/OwnAdPage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "runtime/loop/Runtime.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/URLVariables.h"
#include "runtime/net/WebAddress.h"
#include "runtime/platform/AppDescriptor.h"
#include "runtime/platform/LocationChangeEvent.h"
#include "state/MyHTTP.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "ui/MyUtil.h"
#include "util/Device.h"
#include "util/Log.h"

namespace OwnAdPage {
namespace {
// Starts with an ampersand, so the address it is added to must already have a query, as both
// loaders' addresses do.
const std::string kSuffix = "&xram=";
// Matched as case-sensitive substrings: "Not Found" counts as failed, "not found" does not.
const std::vector<std::string> kFailedTitleMarks = {"404", "Not", "ページが"};
// Schemes that reach the machine itself or run code: never opened, whatever the setting says.
const std::vector<std::string> kNeverOutside = {
    "file", "javascript", "data", "vbscript", "blob", "about", "intent", "content", "filesystem"};

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// An address as a log line may show it: no control characters, at most 160 bytes.
std::string shown(const std::string& url) {
    std::string s;
    for (char c : url) s += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (s.size() <= 160) return s;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts at
    // index 159, s[160] is such a byte, so the cut moves back to 159 and the character is dropped
    // whole.
    size_t cut = 160;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut) + "…";
}

// Splits the setting at commas, spaces and tabs and lowercases each word. From "Market, file",
// "market" is kept if the parser accepts it as a scheme, while "file" is refused and logged.
std::vector<std::string> schemesOf(const std::string& text, const std::string& logName) {
    std::vector<std::string> out;
    std::string word;
    auto take = [&] {
        std::string s = word;
        word.clear();
        // Neighbouring separators, as in a comma followed by a space, give empty words, which are
        // skipped without a warning.
        if (s.empty()) return;
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const rt::WebAddress a = rt::WebAddress::parse(s + ":");
        if (a.scheme != s || contains(kNeverOutside, s)) {
            Log::logWarning(logName,
                            "linkSettings() @ ストアのスキームとして使えません: " + shown(s));
            return;
        }
        out.push_back(s);
    };
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t')
            take();
        else
            word += c;
    }
    // The last word has no separator after it to trigger this.
    take();
    return out;
}
}  // namespace

DisplaySize displaySize() {
    DisplaySize d{GameServices::stageWidth, GameServices::stageHeight};
    if (Device::isWindows()) return d;
    const rt::Stage& stage = rt::Runtime::get().stage();
    // A resolution that is not set falls back to the stage's full-screen size, for each side
    // separately.
    const double sw =
        IFLifecycle::screenResolutionX > 0 ? IFLifecycle::screenResolutionX : stage.fullScreenWidth;
    const double sh = IFLifecycle::screenResolutionY > 0 ? IFLifecycle::screenResolutionY
                                                         : stage.fullScreenHeight;
    // Both sides serve as divisors below, so a missing one leaves the design size.
    if (sw <= 0 || sh <= 0) return d;
    // Compared as cross products, so equal proportions never differ by rounding.
    const double tall = sh * GameServices::stageWidth, design = sw * GameServices::stageHeight;
    // One side is stretched and the other keeps its design size. On a 640 by 960 stage, a 1080 by
    // 2160 screen gives tall 1382400 against design 1036800, so the height becomes 2160 / 1080 *
    // 640 = 1280. A 1200 by 1600 screen is wider than the design, and its width becomes 1200 /
    // 1600 * 960 = 720.
    if (tall < design)
        d.width = sw / sh * GameServices::stageHeight;
    else if (tall > design)
        d.height = sh / sw * GameServices::stageWidth;
    return d;
}

std::string pageUrl(const std::string& domain, const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& query) {
    const std::string root = MyHTTP::hostRoot(domain);
    // The empty address is the signal on which OwnAdLoader::load() refuses to start.
    if (root.empty()) return "";
    // The path is joined straight to the root without its leading slash, so the root has to end in
    // one.
    std::string url = root + (path.rfind('/', 0) == 0 ? path.substr(1) : path);
    char sep = '?';
    for (const auto& [key, value] : query) {
        // Only values are encoded; keys must already be fit for a URL.
        url += sep + key + "=" + rt::percentEncode(value);
        sep = '&';
    }
    return url;
}

int airVer() {
    const std::string& ns = rt::AppDescriptor::current().namespaceURI;
    // Without a slash, npos + 1 wraps to 0 and the whole string is taken.
    const std::string last = ns.substr(ns.find_last_of('/') + 1);
    if (last.empty() || !std::isdigit(static_cast<unsigned char>(last[0]))) return 0;
    // atoi stops at the dot, so a namespace ending in "/51.0" gives 51.
    return std::atoi(last.c_str());
}

std::string withRandomSuffix(const std::string& adUrl) {
    return adUrl + kSuffix + std::to_string(MyUtil::xGetRandom(1, 1000));
}

std::string withoutRandomSuffix(const std::string& url) {
    // If the suffix is absent, find returns npos and substr keeps the whole address.
    return url.substr(0, url.find(kSuffix));
}

bool isFailedTitle(const std::string& title) {
    if (title.empty()) return true;
    for (const std::string& mark : kFailedTitleMarks)
        if (title.find(mark) != std::string::npos) return true;
    return false;
}

LinkSettings linkSettings() {
    GameServices* main = GameServices::running();
    if (!main) return {};
    // Read again only when the settings change, so a bad entry is reported once.
    static std::string readHost, readSchemes;
    static LinkSettings read;
    static bool done = false;
    if (!done || readHost != main->adPassThroughHost || readSchemes != main->storeSchemes) {
        done = true;
        readHost = main->adPassThroughHost;
        readSchemes = main->storeSchemes;
        // Cleared first because the host is built by appending to it.
        read = {};
        for (char c : readHost)
            if (c != ' ' && c != '\t') read.passThroughHost += c;
        read.storeSchemes = schemesOf(readSchemes, "OwnAdPage");
    }
    return read;
}

// The order of the tests matters: a link to the pass-through host stays in the view even when it
// is followed from the ad's own page, where other web links go outside.
LinkWay judge(const std::string& target, const std::string& location, const std::string& adUrl,
              const std::string& adUrlRam, bool loaded, const LinkSettings& settings) {
    const rt::WebAddress t = rt::WebAddress::parse(target);
    const bool web = t.isWeb() && !t.host.empty();
    // The ad network is known by the host the link leads to, never by text elsewhere in it.
    if (web && t.hostIsUnder(settings.passThroughHost)) return LinkWay::Navigate;
    const std::string base = withoutRandomSuffix(location);
    // A link leaves the ad only if the view shows the ad at the exact address last loaded, the
    // page has passed, and the target is neither that address nor its form without the suffix.
    // With adUrl "p?a=1" loaded as "p?a=1&xram=7", going to "p?a=1" is therefore ordinary
    // navigation.
    if (base == adUrl && target != location && target != base && loaded && location == adUrlRam) {
        // A web scheme without a host fails both halves and is refused, even if the setting lists
        // that scheme.
        if (web || (!t.isWeb() && contains(settings.storeSchemes, t.scheme)))
            return LinkWay::OpenOutside;
        return LinkWay::RefuseOutside;
    }
    // Also reached while the ad is still loading, so its web redirects stay in the view.
    return web ? LinkWay::Navigate : LinkWay::Refuse;
}

void follow(rt::LocationChangeEvent& e, const std::string& location, const std::string& adUrl,
            const std::string& adUrlRam, bool loaded, const std::string& logName) {
    const LinkSettings settings = linkSettings();
    const std::string& target = e.location;
    switch (judge(target, location, adUrl, adUrlRam, loaded, settings)) {
        case LinkWay::Navigate:
            // Leaving the event uncancelled lets the view carry on to the target.
            return;
        case LinkWay::Refuse:
            e.preventDefault();
            Log::logWarning(logName, "locationChangingHandler() @ ビュー内で開けないリンクです: " +
                                         shown(target));
            return;
        case LinkWay::OpenOutside:
            // Cancelled so that the view keeps the ad while the target opens elsewhere.
            e.preventDefault();
            Log::logInfo(logName, "locationChangingHandler() @ 外部で開きます: " + shown(target));
            rt::OpenUrl::open(target, settings.storeSchemes);
            return;
        case LinkWay::RefuseOutside:
            e.preventDefault();
            Log::logWarning(
                logName, "locationChangingHandler() @ 外部で開けないリンクです: " + shown(target));
            return;
    }
}

}  // namespace OwnAdPage
