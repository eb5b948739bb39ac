/*
 * Serves table cells to the game and checks a folder of table files, both from the one list of
 * shapes. A getter goes through read, which splits the table on its first use from the text that
 * TextManager holds, so addFiles has to run before the first read: a table built from an empty
 * text stays empty. checkFolder works apart from this, reading each file from disk and testing it
 * in a grid of its own. The shapes stand in the order of the ids, because grids_ is filled from
 * them and indexed by id.
 */
#include "state/Tables.h"

#include <cmath>
#include <vector>

#include "runtime/loop/RtLog.h"
#include "state/StatusManager.h"
#include "state/TextManager.h"
#include "util/Log.h"
#include "util/NumberText.h"
#include "util/Str.h"

namespace {
// Rows: the header and one line per entry. Entry counts follow the game's levels, ranks,
// dress-up layers, records, item kinds and tutorial messages.
constexpr int kRankRows = StatusManager::RANK_MAX + 1;
constexpr int kTenpuraRows = StatusManager::TENPURA_LEVEL_MAX + 1;
constexpr int kKisekaeItem1Rows = StatusManager::KISEKAE_ITEM1_MAX + 1;
constexpr int kKisekaeItem2Rows = StatusManager::KISEKAE_ITEM2_MAX + 1;
constexpr int kKisekaeItem3Rows = StatusManager::KISEKAE_ITEM3_MAX + 1;
constexpr int kJissekiRows = StatusManager::JISSEKI_MAX + 1;
constexpr int kItemRows = StatusManager::ITEM_MAX + 1;
// Row 301 is the last one that can be read; row 0 is the header.
constexpr int kTutorialRows = 301 + 1;

// A table's file and grid, and the cells of each entry that the game reads and cannot do
// without (each entry's first cell is its number): texts, and numbers it computes with.
struct Shape {
    // Refers to the static name in Tables, which lives as long as the program, so no copy is
    // needed.
    const std::string& file;
    int rows, width;
    // Columns count from 0, while the messages of faultOf count cells from 1. A column in neither
    // list may be absent without a fault, such as column 3 of the three dress-up tables or column
    // 1 of the tutorial table.
    std::vector<int> texts;
    std::vector<int> numbers;
};

// In the order of the tables' ids.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {Tables::RANK_DATA, kRankRows, 2, {}, {1}},
        {Tables::TENPURA_DATA, kTenpuraRows, 5, {1, 4}, {2, 3}},
        {Tables::KISEKAE_ITEM1_DATA, kKisekaeItem1Rows, 4, {1}, {2}},
        {Tables::KISEKAE_ITEM2_DATA, kKisekaeItem2Rows, 4, {1}, {2}},
        {Tables::KISEKAE_ITEM3_DATA, kKisekaeItem3Rows, 4, {1}, {2}},
        {Tables::JISSEKI_DATA, kJissekiRows, 6, {1, 2, 3, 4}, {5}},
        {Tables::ITEM_DATA, kItemRows, 3, {1, 2}, {}},
        {Tables::TUTORIAL_DATA, kTutorialRows, 2, {}, {}},
    };
    return all;
}

bool isNumber(const std::string& cell) {
    const auto n = NumberText::parse(cell);
    // Infinity and NaN are refused, since the game computes with these cells. The last test turns
    // away a cell of blanks whatever the parser makes of it.
    return n && std::isfinite(*n) && !Str::trimEnds(cell).empty();
}

// The first fault of one table's text, as "line N: why"; empty when it is whole.
std::string faultOf(const Shape& shape, const std::string& text) {
    const std::string entries = std::to_string(shape.rows - 1) + " entries";
    if (text.empty()) return "is empty: the table holds a header and " + entries;
    TableGrid grid(shape.file, shape.rows, shape.width);
    grid.build(text, false);
    if (!grid.shapeFault().empty()) return grid.shapeFault();
    for (int row = 0; row < shape.rows; ++row) {
        const std::string line = "line " + std::to_string(row + 1);
        if (!grid.given(row, 0))
            return line + " is missing: the table holds a header and " + entries;
        // The header needs a first cell but is not held to a number.
        if (row == 0) continue;
        const std::string& number = *grid.given(row, 0);
        // Compared as text, so "07" is not accepted for row 7. This is what ties entry n to row n,
        // on which the getters rely.
        if (number != std::to_string(row))
            return line + ": the entry number is " + rt::quotedToken(number) + ", not " +
                   std::to_string(row);
        for (int column : shape.texts)
            if (!grid.given(row, column))
                return line + ": cell " + std::to_string(column + 1) + " is missing";
        for (int column : shape.numbers) {
            const std::string* cell = grid.given(row, column);
            if (!cell) return line + ": cell " + std::to_string(column + 1) + " is missing";
            if (!isNumber(*cell))
                return line + ": cell " + std::to_string(column + 1) + " " + rt::quotedToken(*cell) +
                       " is no number";
        }
    }
    return "";
}
}  // namespace

// Stops at the first fault. The folder is joined to the file name as it is, so it has to end with
// a slash.
std::string Tables::checkFolder(const std::string& folder) {
    for (const Shape& shape : shapes()) {
        std::string why;
        const std::string path = folder + shape.file;
        const auto text = TextLoader::read(path, &why);
        // An empty file is not caught here: it reads as a text of length 0, and faultOf reports
        // it.
        if (!text) return path + ": " + why;
        why = faultOf(shape, *text);
        if (!why.empty()) return path + " " + why;
    }
    return "";
}

// This list is kept apart from shapes(), so a new table needs an entry in both, as well as an id.
void Tables::addFiles(TextManager& textManager) {
    for (const std::string* name :
         {&RANK_DATA, &TENPURA_DATA, &KISEKAE_ITEM1_DATA, &KISEKAE_ITEM2_DATA, &KISEKAE_ITEM3_DATA,
          &JISSEKI_DATA, &ITEM_DATA, &TUTORIAL_DATA})
        textManager.addFile(*name);
}

// Only the empty grids are made here. The text manager is held by reference and has to outlive
// this object, since the texts are fetched on the first read.
Tables::Tables(const TextManager& textManager) : textManager_(textManager) {
    for (const Shape& shape : shapes()) grids_.emplace_back(shape.file, shape.rows, shape.width);
}

// Like the getters below, passes the entry number on as the row. The result refers to a string in
// the grid or to the shared "null", so it must not be kept beyond this object.
const std::string& Tables::getRankData(int rank, int column) {
    return read(RANK, rank, column);
}

const std::string& Tables::getTenpuraData(int level, int column) {
    return read(TENPURA, level, column);
}

const std::string& Tables::getKisekaeItem1Data(int no, int column) {
    return read(KISEKAE1, no, column);
}

const std::string& Tables::getKisekaeItem2Data(int no, int column) {
    return read(KISEKAE2, no, column);
}

const std::string& Tables::getKisekaeItem3Data(int no, int column) {
    return read(KISEKAE3, no, column);
}

const std::string& Tables::getJissekiData(int no, int column) {
    return read(JISSEKI, no, column);
}

const std::string& Tables::getItemData(int itemNo, int column) {
    return read(ITEM, itemNo, column);
}

const std::string& Tables::getTutorialData(int no, int column) {
    return read(TUTORIAL, no, column);
}

TableGrid& Tables::grid(const std::string& fileName) {
    for (TableGrid& g : grids_) {
        if (g.fileName() != fileName) continue;
        if (!g.isBuilt()) g.build(textManager_.getLoadText(fileName));
        return g;
    }
    Log::logError("Tables", "no table is read from " + fileName);
    // An unknown name gets one shared grid without rows, so the caller still has a valid reference
    // and each cell of it reads "null".
    static TableGrid none("", 0, 0);
    return none;
}

const std::string& Tables::read(Id id, int row, int column) {
    TableGrid& g = grids_[id];
    // The built mark is tested, not the number of rows, so an empty table is fetched only once.
    if (!g.isBuilt()) g.build(textManager_.getLoadText(g.fileName()));
    return g.cell(row, column);
}
