#include "screens/ItemText.h"

#include "app/Main.h"
#include "state/Pro.h"
#include "state/Tables.h"
#include "ui/Sutility.h"
#include "util/Str.h"

namespace {
std::string cell(int itemNo, int column) {
    Main* m = Main::getInstance();
    Tables* t = m && m->pro ? m->pro->tables.get() : nullptr;
    return t ? t->getItemData(itemNo, column) : "";
}

std::string escaped(const std::string& s) {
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
    return html(name(itemNo), description(itemNo), size);
}

std::string ItemText::html(const std::string& name, const std::string& description, int size) {
    return "<font size=\"" + std::to_string(size) + "\" color=\"" + NAME_COLOR + "\">" +
           escaped(name) + "</font><br>" + Str::replaceAll(escaped(description), "\r", "<br>");
}
