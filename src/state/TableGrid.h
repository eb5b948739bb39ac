#pragma once

#include <string>
#include <vector>

// One data table as a fixed grid of text cells: row n holds line n of its file (row 0 the
// header), each row at most `width` cells. A cell the file does not give reads "null".
class TableGrid {
  public:
    static inline const std::string NULL_CELL = "null";

    TableGrid(std::string fileName, int rows, int width);

    // Splits the loaded text into the grid: lines at LF, cells at tabs. A line ends at its
    // first empty cell and the text at its first empty line. Lines or cells beyond the
    // grid are reported by file name and line (unless report is false) and left out.
    void build(const std::string& text, bool report = true);
    // The first fault of the text's shape that build met, as "line N: why": an empty line
    // before the end, a line beyond the grid, a line with more cells; empty when none.
    const std::string& shapeFault() const { return shapeFault_; }
    bool isBuilt() const { return built_; }

    // The cell as text. A position the file did not fill (a missing row, a column past the
    // width) reads "null" too, and the table's first such read logs one warning.
    const std::string& cell(int row, int column);

    // The cell as the file gives it; null where it gives none. Logs nothing.
    const std::string* given(int row, int column) const;

    int rows() const { return static_cast<int>(rows_.size()); }
    int width() const { return width_; }
    // Rows that a line of the file filled (the header included).
    int filledRows() const { return filledRows_; }
    const std::string& fileName() const { return fileName_; }

  private:
    struct Row {
        bool filled = false;
        std::vector<std::string> cells;
    };

    void storeLine(int lineNo, const std::string& line, bool report);
    // Notes a fault of the shape: the first is kept, each is logged when reported.
    void fault(const std::string& text, bool report, bool error);

    std::string fileName_;
    int width_;
    std::vector<Row> rows_;
    int filledRows_ = 0;
    bool built_ = false;
    bool missReported_ = false;
    std::string shapeFault_;
};
