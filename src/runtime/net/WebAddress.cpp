/*
 * Splits an address into scheme and host, and joins a link's href to its page's address. parse()
 * sets the scheme first and returns early with an empty host when the rest cannot be read, so a
 * filled scheme does not imply a host. hostIsUnder() works on the host that parse() normalised.
 * resolve() calls parse() only to see whether the href has a scheme, and both take the authority's
 * bounds from authorityEnd().
 */
#include "runtime/net/WebAddress.h"

#include <cctype>

namespace rt {
namespace {
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
}

// The bounds check lets callers probe positions past the end of a short address.
bool isSlash(const std::string& s, size_t k) {
    return k < s.size() && (s[k] == '/' || s[k] == '\\');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// %XX escapes decoded; false for a broken one.
bool unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 2 >= in.size()) return false;
        const int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Where the authority of an address with "scheme://" ends (npos when it has none).
size_t authorityEnd(const std::string& url, size_t* start) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || !isSlash(url, colon + 1) || !isSlash(url, colon + 2))
        return std::string::npos;
    *start = colon + 3;
    const size_t end = url.find_first_of("/\\?#", *start);
    return end == std::string::npos ? url.size() : end;
}
}  // namespace

WebAddress WebAddress::parse(const std::string& url) {
    WebAddress a;
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return a;
    size_t i = 1;
    while (i < url.size() && isSchemeChar(url[i])) ++i;
    if (i >= url.size() || url[i] != ':') return a;
    a.scheme = lower(url.substr(0, i));
    size_t start = 0;
    const size_t end = authorityEnd(url, &start);
    if (end == std::string::npos) return a;
    std::string authority = url.substr(start, end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    std::string host;
    // Brackets come before the port cut because such a host has colons of its own: "[::1]:80"
    // gives "::1".
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return a;
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    std::string decoded;
    // Decoding follows the split, so an escaped "/" or "@" cannot move the host's bounds, and
    // precedes the lower-casing, so "%41" ends as "a".
    if (!unescape(host, decoded)) return a;
    decoded = lower(decoded);
    while (!decoded.empty() && decoded.back() == '.') decoded.pop_back();
    a.host = decoded;
    return a;
}

bool WebAddress::hostIsUnder(const std::string& domain) const {
    std::string d = lower(domain);
    while (!d.empty() && d.front() == '.') d.erase(d.begin());
    while (!d.empty() && d.back() == '.') d.pop_back();
    if (d.empty() || host.size() < d.size()) return false;
    if (host.compare(host.size() - d.size(), d.size(), d) != 0) return false;
    // A longer host needs a dot just before the suffix. For "badads.example" (14) and
    // "ads.example" (11) the index is 14 - 11 - 1 = 2, a "d", so the answer is false.
    return host.size() == d.size() || host[host.size() - d.size() - 1] == '.';
}

std::string WebAddress::resolve(const std::string& base, const std::string& href) {
    // Blanks round an attribute's address, and tabs and line breaks inside it, do not count.
    std::string h;
    for (char c : href)
        if (c != '\t' && c != '\n' && c != '\r') h += c;
    while (!h.empty() && isBlank(h.front())) h.erase(h.begin());
    while (!h.empty() && isBlank(h.back())) h.pop_back();
    if (h.empty()) return "";
    // Tabs and line breaks are gone by now, so a scheme split by one is still recognised.
    if (!parse(h).scheme.empty()) return h;
    size_t start = 0;
    const size_t end = authorityEnd(base, &start);
    if (end == std::string::npos) return h;  // nothing to join to
    if (isSlash(h, 0) && isSlash(h, 1)) return base.substr(0, base.find(':') + 1) + h;
    const std::string origin = base.substr(0, end);
    if (h[0] == '/') return origin + h;
    const std::string noFragment = base.substr(0, base.find('#'));
    if (h[0] == '#') return noFragment + h;
    const std::string noQuery = noFragment.substr(0, noFragment.find('?'));
    if (h[0] == '?') return noQuery + h;
    const size_t slash = noQuery.rfind('/');
    if (slash == std::string::npos || slash < end) return origin + "/" + h;
    return noQuery.substr(0, slash + 1) + h;
}

}  // namespace rt
