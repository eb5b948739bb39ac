/*
 * Turns the text of a host setting into a normalised origin, or into a reason for refusing it.
 * parse trims the text, turns away a few malformed shapes itself, and lets curl's URL parser read
 * the rest; the first check that fails decides the problem text. Blank text gives neither origin
 * nor problem, so it is unusable without being an error.
 */
#include "runtime/net/HostSetting.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace rt {
namespace {
std::string trimmed(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    const auto from = s.find_first_not_of(ws);
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(ws) - from + 1);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// One part of a parsed URL; false when it is not there.
bool part(CURLU* u, CURLUPart which, std::string& out) {
    // curl allocates the text it returns, so it is copied into out and then freed here.
    char* text = nullptr;
    const bool there = curl_url_get(u, which, &text, 0) == CURLUE_OK && text;
    out = there ? text : "";
    if (text) curl_free(text);
    return there;
}

// Leaves origin empty, which is what makes usable() false.
HostSetting refused(const std::string& why) {
    HostSetting s;
    s.problem = why;
    return s;
}
}  // namespace

HostSetting HostSetting::parse(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return {};
    const size_t sep = t.find("://");
    if (sep == std::string::npos) {
        // A host without a scheme; "http:/x" and the like are broken addresses, not hosts.
        if (t.find(":/") != std::string::npos || t.find(":\\") != std::string::npos)
            return refused("not an address the game can read");
    } else if (sep + 3 < t.size() && (t[sep + 3] == '/' || t[sep + 3] == '\\')) {
        // Past "scheme://" the parser would take a host from the path ("https:///x").
        return refused("no host name");
    }

    CURLU* u = curl_url();
    // The first flag reads "api.example.com" as https. The second lets curl accept schemes it does
    // not know, so that the check below can refuse them by name.
    const CURLUcode read =
        curl_url_set(u, CURLUPART_URL, t.c_str(), CURLU_DEFAULT_SCHEME | CURLU_NON_SUPPORT_SCHEME);
    HostSetting s;
    std::string scheme, host, port, path, ignored;
    if (read == CURLUE_NO_HOST) {
        s = refused("no host name");
    } else if (read != CURLUE_OK) {
        s = refused("not an address the game can read");
    } else if (part(u, CURLUPART_USER, ignored) || part(u, CURLUPART_PASSWORD, ignored) ||
               part(u, CURLUPART_OPTIONS, ignored)) {
        s = refused("it names a user");
    } else if (!part(u, CURLUPART_HOST, host) || host.empty()) {
        s = refused("no host name");
    } else if (part(u, CURLUPART_QUERY, ignored) || part(u, CURLUPART_FRAGMENT, ignored)) {
        s = refused("a query or fragment in a host setting");
    } else {
        part(u, CURLUPART_SCHEME, scheme);
        scheme = lower(scheme);
        host = lower(host);
        if (scheme != "https" && !(scheme == "http" && isLoopback(host))) {
            s = refused(scheme == "http"
                            ? "plain http is for this machine only"
                            : "the scheme \"" + scheme.substr(0, 20) + "\" is not https");
        } else {
            part(u, CURLUPART_PATH, path);
            while (!path.empty() && path.back() == '/') path.pop_back();
            s.host = host;
            s.origin =
                scheme + "://" + host + (part(u, CURLUPART_PORT, port) ? ":" + port : "") + path;
        }
    }
    // Every branch above comes through here, so the handle is freed once.
    curl_url_cleanup(u);
    return s;
}

std::string HostSetting::address(const std::string& pathAndQuery) const {
    if (!usable()) return "";
    // "/login" and "login" both give origin + "/login", as root() already ends in a slash.
    return root() + (pathAndQuery.rfind('/', 0) == 0 ? pathAndQuery.substr(1) : pathAndQuery);
}

}  // namespace rt
