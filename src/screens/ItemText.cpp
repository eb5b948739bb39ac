/*
 * Turns rows of the item table into display text: name() and description() read a column through
 * cell(), and html() joins them after escaping. The icon helpers find or remove the pair of wide
 * spaces inside a description.
 */
#include "screens/ItemText.h"

#include "state/Pro.h"
#include "state/Tables.h"
#include "ui/GameServices.h"
#include "ui/Sutility.h"
#include "util/Str.h"

namespace {
std::string cell(int itemNo, int column) {
    GameServices* m = GameServices::running();
    Tables* t = m && m->pro ? m->pro->tables.get() : nullptr;
    // Before the game services or the tables exist, the texts are simply empty.
    return t ? t->getItemData(itemNo, column) : "";
}

std::string escaped(const std::string& s) {
    // The ampersand goes first; otherwise the "&lt;" made from "<" would become "&amp;lt;".
    return Str::replaceAll(Str::replaceAll(Str::replaceAll(s, "&", "&amp;"), "<", "&lt;"), ">",
                           "&gt;");
}
}  // namespace

std::string ItemText::name(int itemNo) {
    std::string s = cell(itemNo, 1);
    if (const auto at = s.find('@'); at != std::string::npos) s.erase(at, 1);
    return s;
}

std::string ItemText::description(int itemNo) {
    return Sutility::kaigyo_henkan(cell(itemNo, 2));
}

std::string ItemText::html(int itemNo, int size) {
    return html(name(itemNo), withoutIconGap(description(itemNo)), size);
}

std::string ItemText::withoutIconGap(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A tail shorter than the gap compares unequal and is copied byte by byte.
        if (text.compare(i, ICON_GAP.size(), ICON_GAP) != 0) {
            out += text[i++];
            continue;
        }
        i += ICON_GAP.size();
        while (i < text.size() && text[i] == ' ') ++i;
    }
    return out;
}

int ItemText::iconGapAt(const std::string& text) {
    const std::size_t at = text.find(ICON_GAP);
    if (at == std::string::npos) return -1;
    int chars = 0;
    // UTF-8 continuation bytes are skipped, so a gap after two three-byte characters is at byte 6
    // but returns 2.
    for (std::size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++chars;
    return chars;
}

std::string ItemText::html(const std::string& name, const std::string& description, int size) {
    // Line breaks are replaced after the escaping, so the inserted tags stay intact.
    return "<font size=\"" + std::to_string(size) + "\" color=\"" + NAME_COLOR + "\">" +
           escaped(name) + "</font><br>" + Str::replaceAll(escaped(description), "\r", "<br>");
}
