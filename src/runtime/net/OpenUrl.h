#pragma once

#include <string>
#include <vector>

namespace rt {

// Opens a link outside the program, in the system browser. In the window the request goes
// to SDL (which starts the desktop's opener itself, never through a shell); headless and in
// tests nothing is opened. Every accepted URL is recorded either way, for tests to read.
class OpenUrl {
  public:
    // Only http and https links are accepted. False when refused or when the system could
    // not open it; nothing is thrown and nothing is logged.
    static bool open(const std::string& url);
    // As open, also accepting the schemes the caller names (lower case, e.g. an app store's);
    // an address that has no readable scheme is refused.
    static bool open(const std::string& url, const std::vector<std::string>& alsoAllowed);

    // The accepted URLs, oldest first.
    static const std::vector<std::string>& opened();
    static void clearOpened();
};

}  // namespace rt
