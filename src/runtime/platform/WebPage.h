#pragma once

#include <string>
#include <vector>

namespace rt {

// What the desktop web view reads of a page: its title and its links. Nothing else of the
// HTML is interpreted (no scripts, styles or layout).
struct WebPage {
    struct Link {
        std::string text;  // the link's words, tags dropped and blanks collapsed
        std::string url;   // the href resolved against the page's address
    };
    std::string title;  // the first <title>, entities decoded, blanks collapsed; "" for none
    std::vector<Link> links;

    // Links after this many are not read.
    static constexpr size_t MAX_LINKS = 32;

    static WebPage read(const std::string& html, const std::string& address);
    // Character references (&amp; &#39; &#x3042; ...) decoded, blanks collapsed and trimmed.
    static std::string plainText(const std::string& html);
};

}  // namespace rt
