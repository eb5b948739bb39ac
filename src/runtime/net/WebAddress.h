#pragma once

#include <string>

namespace rt {

// The parts of an address that link checks rely on, read the way a browser reads them: the
// scheme before the first ":", and for an address with an authority ("scheme://") its host,
// without user info, port, brackets or a final dot, in lower case (backslashes count as
// slashes there, as browsers take them). An address that starts with anything but a letter
// (a blank, a control character) has no scheme.
struct WebAddress {
    std::string scheme;  // lower case; "" when the text has none
    std::string host;    // "" when the address has no authority or an unreadable host

    static WebAddress parse(const std::string& url);
    // Where a link's href on a page at `base` leads: an href with a scheme as it stands, else
    // joined to the base (protocol-relative, host-relative, query, fragment, path-relative).
    // "" for an empty href.
    static std::string resolve(const std::string& base, const std::string& href);

    bool isWeb() const { return scheme == "http" || scheme == "https"; }
    // Whether the host is the domain or lies under it ("x.ads.example" is under "ads.example";
    // "badads.example" and "ads.example.evil.example" are not). No host is under "".
    bool hostIsUnder(const std::string& domain) const;
};

}  // namespace rt
