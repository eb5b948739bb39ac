#pragma once

#include <string>
#include <vector>

#include "state/TableGrid.h"

class TextManager;

// The game's eight data tables, read as text cells by entry number and column; row 0 is
// the header. Each table is split on its first read and served from memory afterwards.
// Callers convert numbers themselves (a price such as "1.08075E+11" reads with strtod).
class Tables {
  public:
    static inline const std::string RANK_DATA = "rankData.txt";
    static inline const std::string TENPURA_DATA = "tenpuraData.txt";
    static inline const std::string KISEKAE_ITEM1_DATA = "kisekaeItem1Data.txt";
    static inline const std::string KISEKAE_ITEM2_DATA = "kisekaeItem2Data.txt";
    static inline const std::string KISEKAE_ITEM3_DATA = "kisekaeItem3Data.txt";
    static inline const std::string JISSEKI_DATA = "jissekiData.txt";
    static inline const std::string ITEM_DATA = "itemData.txt";
    static inline const std::string TUTORIAL_DATA = "tutorialData.txt";

    // Registers the eight files with the text manager, in start-up order; each is read
    // whole here, so no table can be built from a file that is still arriving.
    static void addFiles(TextManager& textManager);

    explicit Tables(const TextManager& textManager);

    // The first fault of the eight tables in a folder (an install's textfile/), as one line
    // naming the file and, where it lies in one, the line: a file missing or unreadable, a
    // line missing, out of order or beyond the table, a cell the game reads missing or, where
    // it reads a number, no number. Empty when every table is whole. Logs nothing.
    static std::string checkFolder(const std::string& folder);

    const std::string& getRankData(int rank, int column);
    const std::string& getTenpuraData(int level, int column);
    const std::string& getKisekaeItem1Data(int no, int column);
    const std::string& getKisekaeItem2Data(int no, int column);
    const std::string& getKisekaeItem3Data(int no, int column);
    const std::string& getJissekiData(int no, int column);
    const std::string& getItemData(int itemNo, int column);
    const std::string& getTutorialData(int no, int column);

    // The grid of one file (built on first use), for checks over a whole table.
    TableGrid& grid(const std::string& fileName);

  private:
    enum Id { RANK, TENPURA, KISEKAE1, KISEKAE2, KISEKAE3, JISSEKI, ITEM, TUTORIAL, COUNT };
    const std::string& read(Id id, int row, int column);

    const TextManager& textManager_;
    std::vector<TableGrid> grids_;  // by id
};
