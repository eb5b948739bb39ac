#pragma once

#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"

class GameServices;

// One cell of the dress-up list: an item's picture, name and marks (worn, not owned, how to
// get it, new). A tap only sets bit 1; the owner reads the marks to decide what it opens.
class KisekaeItem : public rt::Clip {
  public:
    static constexpr int BTN_CELL = 1;
    // The way-to-get badge's frames.
    static constexpr int WAKU_DOUGA = 1;
    static constexpr int WAKU_JOUKEN = 2;

    static void bindSymbol();

    KisekaeItem();
    int onButtonFlg = 0;

    // Shows the picture at scale 1 centred on the cell's origin.
    void changeBitmapData(rt::BitmapDataPtr picture);
    // Draws item `no` of dress-up kind 1 (heads), 2 (accessories) or 3 (bases).
    void kisekaeItemUpdate(int kind, int no);
    // The cell as a plain picture: its marks, name and hit area hidden.
    void asPicture();
    void _delete();

    // The picture of item `no` of a kind, and a column of its table row ("" for none).
    static rt::BitmapDataPtr itemPicture(int kind, int no);
    static std::string itemData(int kind, int no, int column);

    // Items unlocked by a record level or a mission count: their badge shows until then.
    static bool isUnlockGroup(int kind, int no);
    // Items that are only ever given: a silhouette and "？？？？" until they are.
    static bool isSecret(int kind, int no);
    // The picture's scale in the cell.
    static double pictureScale(int kind, int no);

  private:
    rt::Container* holder() const;
    GameServices* main_ = nullptr;
    bool deleted_ = false;
};
