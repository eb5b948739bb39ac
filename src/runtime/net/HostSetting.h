#pragma once

#include <string>

namespace rt {

// A server setting (a host the game sends requests to), read with curl's URL parser: a host
// name with an optional port and path ("api.example.com", "https://api.example.com:8443/v2"),
// https unless it is this machine ("http://127.0.0.1:PORT"). Refused: user info ("a@host"),
// an empty host, any other scheme, a query or a fragment, and anything the parser cannot read.
struct HostSetting {
    // "https://host[:port][/path]", without a final slash: the same text read again gives the
    // same setting. "" when the setting is empty or refused.
    std::string origin;
    std::string host;     // the host name alone, lower case
    std::string problem;  // why a setting that is not empty was refused; "" otherwise

    static HostSetting parse(const std::string& text);

    bool usable() const { return !origin.empty(); }
    // The origin with a final slash, for joining paths to; "" when not usable.
    std::string root() const { return usable() ? origin + "/" : ""; }
    // An address on the host: the path (with or without its leading slash) joined to the root;
    // "" when not usable.
    std::string address(const std::string& pathAndQuery) const;
};

}  // namespace rt
