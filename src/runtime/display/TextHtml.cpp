/*
 * Converts between markup and the formatted runs of a text field. Parsing walks the string once,
 * gathering plain text until a tag or line break, and keeps a stack of open tags whose top holds
 * the format in force. A small builder receives the text and decides where paragraph ends become
 * line breaks. Writing goes the other way: it splits the runs at each '\n' and emits one paragraph
 * per line, with every format member filled in from the standard format.
 */
#include "runtime/display/TextHtml.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/display/Utf8.h"

namespace rt {

namespace {

std::string lower(std::string s) {
    // The cast matters: tolower() is undefined for negative values, which bytes of UTF-8 text can
    // be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Decodes the entity starting at html[i] ('&'); returns false (nothing consumed) when it is
// not one, so the ampersand stays as text.
bool decodeEntity(const std::string& html, size_t& i, std::string& out) {
    size_t semi = html.find(';', i);
    // Limits an entity to nine characters between '&' and ';', so an ampersand in ordinary text
    // does not pair up with a semicolon far away.
    if (semi == std::string::npos || semi - i > 10) return false;
    std::string name = html.substr(i + 1, semi - i - 1);
    if (name.empty()) return false;
    static const struct {
        const char* name;
        unsigned cp;
    } named[] = {{"lt", '<'},   {"gt", '>'},    {"amp", '&'},
                 {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    for (auto& n : named) {
        // Names match in any letter case, so "&LT;" works like "&lt;".
        if (lower(name) == n.name) {
            rt::appendUtf8(out, n.cp);
            i = semi + 1;
            return true;
        }
    }
    if (name[0] != '#') return false;
    char* end = nullptr;
    unsigned long cp = (name.size() > 1 && (name[1] == 'x' || name[1] == 'X'))
                           ? std::strtoul(name.c_str() + 2, &end, 16)
                           : std::strtoul(name.c_str() + 1, &end, 10);
    // The whole number must be digits, and its value must lie between 1 and 0x10FFFF. "&#65;"
    // gives "A", while "&#6z;" and "&#0;" stay as typed.
    if (!end || *end != '\0' || cp == 0 || cp >= 0x110000) return false;
    rt::appendUtf8(out, static_cast<std::uint32_t>(cp));
    i = semi + 1;
    return true;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attrs;  // names lower case

    // Returns the first attribute of that name, or null. The pointer is into this tag and lives
    // only as long as it does; n must be in lower case.
    const std::string* attr(const char* n) const {
        for (auto& a : attrs)
            if (a.first == n) return &a.second;
        return nullptr;
    }
};

// Reads the tag whose '<' is at html[i]; leaves i after its '>'. Returns false for a lone '<'.
bool readTag(const std::string& html, size_t& i, Tag& tag) {
    // Scans with its own index and writes i only on success, so the caller can treat the '<' as
    // text after a failure.
    size_t p = i + 1;
    if (p < html.size() && html[p] == '!') {
        // A comment runs to "-->" and may contain '>', while other "<!" constructs stop at the
        // first '>'. If the end is missing, the rest of the input is swallowed.
        size_t end = html.compare(p, 3, "!--") == 0 ? html.find("-->", p) : html.find('>', p);
        i = end == std::string::npos ? html.size() : end + (html[end] == '-' ? 3 : 1);
        // An empty name with a true result tells parse() that something was consumed but there is
        // no element to handle.
        tag.name.clear();
        return true;
    }
    if (p < html.size() && html[p] == '/') {
        tag.closing = true;
        ++p;
    }
    size_t nameStart = p;
    while (p < html.size() && (std::isalnum(static_cast<unsigned char>(html[p])))) ++p;
    // No letter or digit follows, as in "a < b", so this is not a tag.
    if (p == nameStart) return false;
    tag.name = lower(html.substr(nameStart, p - nameStart));
    while (p < html.size() && html[p] != '>') {
        if (std::isspace(static_cast<unsigned char>(html[p])) || html[p] == '/') {
            ++p;
            continue;
        }
        size_t an = p;
        while (p < html.size() && html[p] != '=' && html[p] != '>' &&
               !std::isspace(static_cast<unsigned char>(html[p])))
            ++p;
        std::string attrName = lower(html.substr(an, p - an));
        while (p < html.size() && std::isspace(static_cast<unsigned char>(html[p]))) ++p;
        // An attribute without "=" keeps this empty value.
        std::string value;
        if (p < html.size() && html[p] == '=') {
            ++p;
            while (p < html.size() && std::isspace(static_cast<unsigned char>(html[p]))) ++p;
            if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
                char q = html[p++];
                size_t vs = p;
                while (p < html.size() && html[p] != q) ++p;
                value = html.substr(vs, p - vs);
                if (p < html.size()) ++p;
            } else {
                size_t vs = p;
                while (p < html.size() && html[p] != '>' &&
                       !std::isspace(static_cast<unsigned char>(html[p])))
                    ++p;
                value = html.substr(vs, p - vs);
            }
        }
        // Entities are decoded after the value's end is known, so a "&quot;" inside a quoted value
        // does not close it.
        std::string decoded;
        for (size_t k = 0; k < value.size();) {
            if (value[k] == '&' && decodeEntity(value, k, decoded)) continue;
            decoded += value[k++];
        }
        tag.attrs.emplace_back(attrName, decoded);
    }
    // A tag cut off by the end of the input still counts, and leaves i at the end.
    i = p < html.size() ? p + 1 : p;
    return true;
}

// Accepts "#FF0000", "0xFF0000" and "FF0000", with up to six hex digits. Anything left over after
// the digits gives no colour, and the tag then keeps the inherited one.
std::optional<std::uint32_t> parseColor(const std::string& v) {
    std::string s = v;
    if (!s.empty() && s[0] == '#')
        s = s.substr(1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s = s.substr(2);
    if (s.empty() || s.size() > 6) return std::nullopt;
    char* end = nullptr;
    unsigned long c = std::strtoul(s.c_str(), &end, 16);
    if (*end != '\0') return std::nullopt;
    return static_cast<std::uint32_t>(c);
}

std::string formatNumber(double v) {
    char buf[32];
    // Values within 1e-9 of a whole number lose their fraction: 12.0 is written as "12", 12.5 as
    // "12.5".
    if (std::abs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Appends to the caller's run list while holding back the break that a paragraph end calls for. It
// is written only when more content follows, so "<p>a</p><p>b</p>" gives "a\nb" with no break at
// the end. The list must outlive the builder, which keeps a reference.
class Builder {
  public:
    explicit Builder(std::vector<TextRun>& runs) : runs_(runs) {}

    void text(const std::string& s, const TextFormat& f) {
        if (s.empty()) return;
        flushPending(f);
        append(s, f);
    }
    void lineBreak(const TextFormat& f) {
        // The held break comes first and this one is added to it: "<p>a</p><br>b" gives "a\n\nb".
        flushPending(f);
        append("\n", f);
    }
    // Starts a new line only where one is needed: a held break is written, otherwise one is added
    // if the text does not already end in '\n'. Reading the last character is valid because no
    // empty run is ever stored.
    void paragraphStart(const TextFormat& f) {
        if (pending_)
            flushPending(f);
        else if (!runs_.empty() && runs_.back().text.back() != '\n')
            append("\n", f);
    }
    void paragraphEnd(const TextFormat& f) {
        pending_ = true;
        pendingFormat_ = f;
    }

  private:
    void flushPending(const TextFormat&) {
        if (!pending_) return;
        pending_ = false;
        // The break takes the format of the paragraph it ends, not of the content that follows.
        append("\n", pendingFormat_);
    }
    void append(const std::string& s, const TextFormat& f) {
        if (!runs_.empty() && runs_.back().format == f)
            runs_.back().text += s;
        else
            runs_.push_back({s, f});
    }
    std::vector<TextRun>& runs_;
    bool pending_ = false;
    TextFormat pendingFormat_;
};

}  // namespace

std::vector<TextRun> TextHtml::parse(const std::string& html, const TextFormat& base) {
    std::vector<TextRun> runs;
    Builder out(runs);
    struct Frame {
        std::string tag;
        TextFormat format;
    };
    // The bottom frame holds the base format and is never popped, so stack.back() is valid
    // throughout.
    std::vector<Frame> stack{{"", base}};
    std::string pending;
    auto flushText = [&] {
        out.text(pending, stack.back().format);
        pending.clear();
    };

    for (size_t i = 0; i < html.size();) {
        char c = html[i];
        if (c == '\r' || c == '\n') {
            flushText();
            out.lineBreak(stack.back().format);
            i += (c == '\r' && i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (c == '&') {
            // Decoded characters go straight into the pending text and are not scanned again, so
            // "&lt;b&gt;" shows as "<b>" and does not become a tag.
            if (!decodeEntity(html, i, pending)) pending += html[i++];
            continue;
        }
        if (c != '<') {
            pending += c;
            ++i;
            continue;
        }
        Tag tag;
        size_t at = i;
        if (!readTag(html, i, tag)) {
            pending += html[at];
            i = at + 1;
            continue;
        }
        // Text read so far must go out before the stack changes, since it belongs to the format of
        // the tags open until now.
        flushText();
        if (tag.name.empty()) continue;
        if (tag.closing) {
            // Looks for the innermost open tag of this name and drops it together with everything
            // opened inside it, so "</p>" also ends an unclosed "<b>". A closing tag without a
            // match is ignored.
            for (size_t k = stack.size(); k-- > 1;) {
                if (stack[k].tag != tag.name) continue;
                // Copied because resize() destroys the frame, and paragraphEnd() still needs its
                // format.
                TextFormat closed = stack[k].format;
                stack.resize(k);
                if (tag.name == "p") out.paragraphEnd(closed);
                break;
            }
            continue;
        }
        if (tag.name == "br") {
            out.lineBreak(stack.back().format);
            continue;
        }
        TextFormat f = stack.back().format;
        if (tag.name == "font") {
            if (auto* v = tag.attr("color"))
                if (auto col = parseColor(*v)) f.color = *col;
            if (auto* v = tag.attr("size"); v && !v->empty()) {
                double n = std::atof(v->c_str());
                // A signed size is relative to the enclosing one: "+2" inside size 12 gives 14. A
                // result of zero or less, such as "-20" there, leaves the size alone.
                if ((*v)[0] == '+' || (*v)[0] == '-') n += f.size.value_or(12);
                if (n > 0) f.size = n;
            }
            if (auto* v = tag.attr("face"); v && !v->empty()) f.font = *v;
            if (auto* v = tag.attr("letterspacing")) f.letterSpacing = std::atof(v->c_str());
        } else if (tag.name == "p") {
            if (auto* v = tag.attr("align")) f.align = lower(*v);
            out.paragraphStart(f);
        } else if (tag.name == "b") {
            f.bold = true;
        } else if (tag.name == "i") {
            f.italic = true;
        } else if (tag.name == "u") {
            f.underline = true;
        } else if (tag.name == "textformat") {
            if (auto* v = tag.attr("leading")) f.leading = std::atof(v->c_str());
        }
        // Unknown tags are pushed too, with the format unchanged, so their closing tags find a
        // partner.
        stack.push_back({tag.name, f});
    }
    flushText();
    return runs;
}

std::string TextHtml::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string TextHtml::write(const std::vector<TextRun>& runs, const TextFormat& base) {
    const TextFormat full = TextFormat::standard();
    struct Piece {
        std::string text;
        const TextFormat* format;
    };
    std::string html;
    std::vector<Piece> para;
    // Format for a paragraph without text: that of the run last visited, or base when there are no
    // runs.
    const TextFormat* last = &base;

    auto font = [&](const TextFormat& f0, const std::string& text) {
        // Filling in from the standard format ensures every optional read below holds a value.
        TextFormat f = full.overlaid(f0);
        char color[16];
        // The mask keeps the number to six digits: 0xFF becomes "#0000FF".
        std::snprintf(color, sizeof color, "#%06X", static_cast<unsigned>(*f.color & 0xFFFFFF));
        html += "<FONT FACE=\"" + escape(*f.font) + "\" SIZE=\"" + formatNumber(*f.size) +
                "\" COLOR=\"" + color + "\" LETTERSPACING=\"" + formatNumber(*f.letterSpacing) +
                "\" KERNING=\"0\">";
        if (*f.bold) html += "<B>";
        if (*f.italic) html += "<I>";
        if (*f.underline) html += "<U>";
        html += escape(text);
        if (*f.underline) html += "</U>";
        if (*f.italic) html += "</I>";
        if (*f.bold) html += "</B>";
        html += "</FONT>";
    };
    auto endParagraph = [&] {
        // The alignment of the whole paragraph comes from its first piece.
        const TextFormat& first = para.empty() ? *last : *para.front().format;
        html += "<P ALIGN=\"" + upper(full.overlaid(first).align.value()) + "\">";
        if (para.empty()) font(*last, "");
        for (auto& p : para) font(*p.format, p.text);
        html += "</P>";
        para.clear();
    };

    for (auto& run : runs) {
        size_t start = 0;
        // The "<=" lets a run ending in '\n' make one more pass with an empty piece, which records
        // its format for the line after the break.
        while (start <= run.text.size()) {
            size_t nl = run.text.find('\n', start);
            std::string piece = run.text.substr(start, nl == std::string::npos ? nl : nl - start);
            if (!piece.empty()) para.push_back({piece, &run.format});
            last = &run.format;
            if (nl == std::string::npos) break;
            endParagraph();
            start = nl + 1;
        }
    }
    // Closes the last line, which has no '\n' of its own. "a\n" therefore gives two paragraphs,
    // the second empty.
    endParagraph();
    return html;
}

}  // namespace rt
