#include "state/Tables.h"

#include "state/StatusManager.h"
#include "state/TextManager.h"
#include "util/Log.h"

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
constexpr int kTutorialRows = 301 + 1;
}  // namespace

void Tables::addFiles(TextManager& textManager) {
    for (const std::string* name :
         {&RANK_DATA, &TENPURA_DATA, &KISEKAE_ITEM1_DATA, &KISEKAE_ITEM2_DATA, &KISEKAE_ITEM3_DATA,
          &JISSEKI_DATA, &ITEM_DATA, &TUTORIAL_DATA})
        textManager.addFile(*name);
}

Tables::Tables(const TextManager& textManager)
    : textManager_(textManager),
      grids_{TableGrid(RANK_DATA, kRankRows, 2),
             TableGrid(TENPURA_DATA, kTenpuraRows, 5),
             TableGrid(KISEKAE_ITEM1_DATA, kKisekaeItem1Rows, 4),
             TableGrid(KISEKAE_ITEM2_DATA, kKisekaeItem2Rows, 4),
             TableGrid(KISEKAE_ITEM3_DATA, kKisekaeItem3Rows, 4),
             TableGrid(JISSEKI_DATA, kJissekiRows, 6),
             TableGrid(ITEM_DATA, kItemRows, 3),
             TableGrid(TUTORIAL_DATA, kTutorialRows, 2)} {}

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
    static TableGrid none("", 0, 0);
    return none;
}

const std::string& Tables::read(Id id, int row, int column) {
    TableGrid& g = grids_[id];
    if (!g.isBuilt()) g.build(textManager_.getLoadText(g.fileName()));
    return g.cell(row, column);
}
