/*
 * Pulls a title and links out of raw HTML by scanning text, without building a tree. read() first
 * drops comments, scripts and styles, then looks for tags in a lower-case copy while cutting the
 * text from the original at the same offsets. That works because lowering goes byte by byte and
 * keeps the length. The words between tags go through plainText(), and the href comes from
 * attribute() before it is resolved.
 */
#include "runtime/platform/WebPage.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "runtime/display/Utf8.h"
#include "runtime/net/WebAddress.h"

namespace rt {
namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which UTF-8 bytes above 127 are
    // where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Character references decoded; one that is not understood stays as it stands.
std::string decodeReferences(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const size_t semi = s.find(';', i);
        // At most nine characters may stand between & and the semicolon, so a lone & in prose is
        // not paired with a distant one.
        if (semi == std::string::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        const std::string name = s.substr(i + 1, semi - i - 1);
        std::string value;
        if (name == "amp") value = "&";
        if (name == "lt") value = "<";
        if (name == "gt") value = ">";
        if (name == "quot") value = "\"";
        if (name == "apos") value = "'";
        if (name == "nbsp") value = " ";
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            char* end = nullptr;
            const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            // The digits must be used up whole: #39 gives an apostrophe, while #39x leaves end on
            // the x and stays as text. Values past the last Unicode code point become the
            // replacement character.
            if (!digits.empty() && end && *end == '\0')
                rt::appendUtf8(value, cp > 0x10FFFF ? 0xFFFD : static_cast<std::uint32_t>(cp));
        }
        // Only the & is copied and the scan resumes right behind it, so in "a & b &lt; c" the
        // first & stays and the later reference is still decoded.
        if (value.empty()) {
            out += s[i];
            continue;
        }
        out += value;
        // Jumping to the semicolon keeps decoded text from being decoded again: &amp;lt; becomes
        // &lt; and not <.
        i = semi;
    }
    return out;
}

// A run of blanks is only remembered, and becomes one space when another character follows earlier
// output. Blanks at either end therefore vanish: "  a \n b " gives "a b".
std::string collapse(const std::string& s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The page without comments and without what scripts and styles hold, which no reader sees.
std::string visibleMarkup(const std::string& html) {
    std::string out;
    const std::string low = lower(html);
    size_t i = 0;
    while (i < html.size()) {
        if (low.compare(i, 4, "<!--") == 0) {
            const size_t end = low.find("-->", i + 4);
            // A comment that never closes hides the rest of the page.
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        bool skipped = false;
        for (const char* tag : {"script", "style"}) {
            const std::string open = std::string("<") + tag;
            const size_t n = open.size();
            // The name must end here, so a tag such as <styled> is kept as ordinary markup.
            if (low.compare(i, n, open) == 0 && i + n < low.size() &&
                (isBlank(low[i + n]) || low[i + n] == '>')) {
                // Tags inside a script are not looked at; the skip runs through the > of the
                // closing tag, or to the end of the page when either is missing.
                const size_t end = low.find(std::string("</") + tag, i + n);
                i = end == std::string::npos ? html.size() : low.find('>', end);
                i = i == std::string::npos ? html.size() : i + 1;
                skipped = true;
                break;
            }
        }
        if (skipped) continue;
        out += html[i++];
    }
    return out;
}

// Where the next opening tag `name` starts at or after `from` (npos when none).
size_t findTag(const std::string& low, const std::string& name, size_t from) {
    const std::string open = "<" + name;
    for (size_t at = low.find(open, from); at != std::string::npos; at = low.find(open, at + 1)) {
        // The character after the name decides, so a search for "a" passes over <abbr> and
        // <article>.
        const size_t next = at + open.size();
        if (next < low.size() && (isBlank(low[next]) || low[next] == '>' || low[next] == '/'))
            return at;
    }
    return std::string::npos;
}

// The end of a tag's attributes (its '>'), quotes respected; npos when it never ends.
size_t tagEnd(const std::string& s, size_t from) {
    // Holds the quote character that is open, or 0. In <a title="x > y"> the first > lies inside
    // quotes and does not end the tag.
    char quote = 0;
    for (size_t i = from; i < s.size(); ++i) {
        if (quote) {
            if (s[i] == quote) quote = 0;
        } else if (s[i] == '"' || s[i] == '\'') {
            quote = s[i];
        } else if (s[i] == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// The value of one attribute in a tag's attribute text; "" when absent.
std::string attribute(const std::string& attrs, const std::string& wanted) {
    size_t i = 0;
    // Each round takes one name with its optional value. Values are consumed whole, so the text
    // href= inside another attribute's quotes is not mistaken for an attribute.
    while (i < attrs.size()) {
        while (i < attrs.size() && (isBlank(attrs[i]) || attrs[i] == '/')) ++i;
        const size_t nameStart = i;
        while (i < attrs.size() && !isBlank(attrs[i]) && attrs[i] != '=' && attrs[i] != '/') ++i;
        const std::string name = lower(attrs.substr(nameStart, i - nameStart));
        while (i < attrs.size() && isBlank(attrs[i])) ++i;
        std::string value;
        if (i < attrs.size() && attrs[i] == '=') {
            ++i;
            while (i < attrs.size() && isBlank(attrs[i])) ++i;
            if (i < attrs.size() && (attrs[i] == '"' || attrs[i] == '\'')) {
                const char quote = attrs[i++];
                const size_t end = attrs.find(quote, i);
                value = attrs.substr(i, end == std::string::npos ? std::string::npos : end - i);
                i = end == std::string::npos ? attrs.size() : end + 1;
            } else {
                // A bare value runs to the next blank, slashes included: href=/a/b gives /a/b.
                const size_t start = i;
                while (i < attrs.size() && !isBlank(attrs[i])) ++i;
                value = attrs.substr(start, i - start);
            }
        }
        // The first attribute of that name wins.
        if (name == wanted) return decodeReferences(value);
        if (name.empty() && i == nameStart) ++i;
    }
    return "";
}
}  // namespace

// Tags go before references are decoded, so &lt;b&gt; ends up as the visible text <b> and is not
// dropped as a tag.
std::string WebPage::plainText(const std::string& html) {
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        if (!inTag) text += c;
        if (c == '>') inTag = false;
    }
    return collapse(decodeReferences(text));
}

WebPage WebPage::read(const std::string& html, const std::string& address) {
    WebPage page;
    const std::string markup = visibleMarkup(html);
    const std::string low = lower(markup);
    if (size_t at = findTag(low, "title", 0); at != std::string::npos) {
        const size_t open = tagEnd(markup, at);
        if (open != std::string::npos) {
            const size_t close = low.find("</title", open);
            page.title = plainText(markup.substr(
                open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
        }
    }
    for (size_t at = findTag(low, "a", 0); at != std::string::npos && page.links.size() < MAX_LINKS;
         at = findTag(low, "a", at + 1)) {
        const size_t open = tagEnd(markup, at);
        // A tag that never ends stops the reading; the links found so far are kept.
        if (open == std::string::npos) break;
        // Starting two characters in skips "<a" and leaves just the attribute text up to the
        // closing bracket.
        const std::string href = attribute(markup.substr(at + 2, open - at - 2), "href");
        const size_t close = low.find("</a", open);
        const std::string words = plainText(markup.substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
        const std::string url = WebAddress::resolve(address, href);
        // A link without a resolved address is left out and takes no place in MAX_LINKS.
        if (!url.empty()) page.links.push_back({words, url});
    }
    return page;
}

}  // namespace rt
