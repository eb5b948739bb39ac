#pragma once

#include <string>

// The consent wrapper's own log lines, apart from the game's objects: it writes only warnings
// and errors, under the name "unknown" until the facade exists and "UMP" from then on.
class UMPLog {
  public:
    static void setName(const std::string& name);
    static const std::string& name();
    static void warning(const std::string& text);
    static void error(const std::string& text);
};
