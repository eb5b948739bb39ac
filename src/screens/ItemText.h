#pragma once

#include <string>

// The item table's texts as the item popups show them.
class ItemText {
  public:
    // The name on one line: its first "@" dropped.
    static std::string name(int itemNo);
    // The description with its line breaks, keeping the room left for an inline icon.
    static std::string description(int itemNo);
    // HTML: the name at that size in the item colour, a line break, the description with its
    // icon's room closed (these texts draw no icon).
    static std::string html(int itemNo, int size);
    static std::string html(const std::string& name, const std::string& description, int size);

    // The room a description leaves for an inline icon (the oil's income mark): two
    // ideographic spaces, and the space after them.
    static inline const std::string ICON_GAP = "\u3000\u3000";
    // The text with each icon's room taken out, so that it reads and wraps as one line.
    static std::string withoutIconGap(const std::string& text);
    // Where the icon's room begins, in characters; -1 when the text leaves none.
    static int iconGapAt(const std::string& text);

    static inline const std::string NAME_COLOR = "#FF7130";
};
