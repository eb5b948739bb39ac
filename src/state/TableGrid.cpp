/*
 * Splits the text of one data table into a fixed set of rows and answers lookups by row and
 * column. build cuts the text into lines and hands them to storeLine, which cuts each into cells;
 * both pass trouble to fault, which keeps the first one for shapeFault. Afterwards cell gives a
 * text for whatever position is asked, while given lets a check tell a missing cell from a present
 * one. A grid is built once: storeLine appends cells and counts rows, so a second build would add
 * to the first.
 */
#include "state/TableGrid.h"

#include "util/Log.h"
#include "util/Str.h"

namespace {
const std::string kLogName = "Tables";
}  // namespace

TableGrid::TableGrid(std::string fileName, int rows, int width)
    : fileName_(std::move(fileName)), width_(width), rows_(static_cast<std::size_t>(rows)) {}

// Only the ends of the text are trimmed: the line mode of Str::trim would fold away the empty
// line that ends a table, joining the lines after it onto the row before.
void TableGrid::build(const std::string& text, bool report) {
    // Set whatever the text holds, so an empty table counts as built too and is not split again on
    // each read.
    built_ = true;
    const std::string body = Str::trimEnds(text);
    std::vector<std::string> lines;
    for (std::size_t from = 0; from <= body.size();) {
        const std::size_t at = body.find('\n', from);
        const std::size_t end = at == std::string::npos ? body.size() : at;
        lines.push_back(body.substr(from, end - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // For an empty text the loop above leaves one empty piece. Dropping it keeps that case from
    // being noted as an empty line.
    if (body.empty()) lines.clear();

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i);
        if (lines[i].empty()) {
            fault("line " + std::to_string(lineNo + 1) + " is empty: the " +
                      std::to_string(lines.size() - i - 1) + " lines after it are not read",
                  report, false);
            break;
        }
        if (lineNo >= rows()) {
            fault("line " + std::to_string(lineNo + 1) + ": the table holds " +
                      std::to_string(rows()) + " lines; this line and the rest are left out",
                  report, true);
            break;
        }
        storeLine(lineNo, lines[i], report);
    }
    // A short table is only logged and leaves shapeFault as it was, so a caller that needs every
    // line has to look for missing rows itself.
    if (filledRows_ < rows() && report)
        Log::logWarning(kLogName, fileName_ + " fills " + std::to_string(filledRows_) + " of " +
                                      std::to_string(rows()) + " lines");
}

void TableGrid::fault(const std::string& text, bool report, bool error) {
    // Kept before the report test, so a silent build still tells its caller what was wrong first.
    if (shapeFault_.empty()) shapeFault_ = text;
    if (!report) return;
    if (error)
        Log::logError(kLogName, fileName_ + " " + text);
    else
        Log::logWarning(kLogName, fileName_ + " " + text);
}

void TableGrid::storeLine(int lineNo, const std::string& line, bool report) {
    Row& row = rows_[static_cast<std::size_t>(lineNo)];
    row.filled = true;
    ++filledRows_;
    const std::string cells = Str::trimEnds(line);
    for (std::size_t from = 0; from <= cells.size();) {
        const std::size_t at = cells.find('\t', from);
        const std::size_t end = at == std::string::npos ? cells.size() : at;
        if (end == from) return;  // the line ends at its first empty cell
        // Tested before the push, so a row never outgrows width_: with a width of 2, the third
        // cell raises the fault and the first two stay.
        if (static_cast<int>(row.cells.size()) == width_) {
            fault("line " + std::to_string(lineNo + 1) + ": more than " + std::to_string(width_) +
                      " cells; the rest are left out",
                  report, true);
            return;
        }
        row.cells.push_back(cells.substr(from, end - from));
        if (at == std::string::npos) return;
        from = at + 1;
    }
}

const std::string* TableGrid::given(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0) return nullptr;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (!r.filled || static_cast<std::size_t>(column) >= r.cells.size()) return nullptr;
    return &r.cells[static_cast<std::size_t>(column)];
}

const std::string& TableGrid::cell(int row, int column) {
    const bool inGrid = row >= 0 && row < rows() && column >= 0 && column < width_;
    // A short line is normal: a column within the width that a filled row lacks reads "null"
    // without a log. Only a missing row or a position outside the grid goes on to the warning.
    if (inGrid && rows_[static_cast<std::size_t>(row)].filled) {
        const auto& cells = rows_[static_cast<std::size_t>(row)].cells;
        return static_cast<std::size_t>(column) < cells.size()
                   ? cells[static_cast<std::size_t>(column)]
                   : NULL_CELL;
    }
    if (!missReported_) {
        missReported_ = true;
        Log::logWarning(kLogName, fileName_ + " has no row " + std::to_string(row) + ", column " +
                                      std::to_string(column) +
                                      "; it reads null (further misses of this table are "
                                      "not logged)");
    }
    return NULL_CELL;
}
