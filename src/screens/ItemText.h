#pragma once

#include <string>

// The item table's texts as the item popups show them.
class ItemText {
  public:
    // The name on one line: its first "@" dropped.
    static std::string name(int itemNo);
    // The description with its line breaks.
    static std::string description(int itemNo);
    // HTML: the name at that size in the item colour, a line break, the description.
    static std::string html(int itemNo, int size);
    static std::string html(const std::string& name, const std::string& description, int size);

    static inline const std::string NAME_COLOR = "#FF7130";
};
