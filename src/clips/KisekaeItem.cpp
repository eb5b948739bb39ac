/*
 * Draws one cell from three sources: the picture store, the item tables and the player's state and
 * notice lists. kisekaeItemUpdate fetches all three and sets the whole look again, so a cell can
 * be reused for another item. The static rules on number ranges decide which badge, scale or
 * silhouette applies. Taps take a separate path and only set a bit for the owner.
 */
#include "clips/KisekaeItem.h"

#include "clips/DummyMC.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/PieceRelease.h"
#include "ui/Sutility.h"
#include "ui/Tutility.h"

namespace {
// Both ends belong to the range.
bool within(int no, int from, int to) {
    return no >= from && no <= to;
}
}  // namespace

void KisekaeItem::bindSymbol() {
    rt::Library::get().bind<KisekaeItem>("KisekaeItem");
}

KisekaeItem::KisekaeItem() : rt::Clip("KisekaeItem") {
    main_ = GameServices::running();
    auto bitmapMC = rt::make<rt::Sprite>();
    bitmapMC->setName("kisekaeItemBitmapMC");
    auto bitmap = rt::make<rt::Bitmap>();
    bitmap->setName("kisekaeItemBitmap");
    bitmapMC->addChild(bitmap);
    ClipHelpers::untouchable(bitmapMC.get());
    rt::DisplayObject* soubi = getChildByName("kisekaeItemSoubi");
    // The picture goes directly above the worn mark: with that mark at index 2 it takes index 3,
    // and children that were higher stay above it. Without the mark it goes on top.
    addChildAt(bitmapMC, soubi ? getChildIndex(soubi) + 1 : numChildren());
    rt::DisplayObject* dummy = getChildByName("dummy");
    if (dummy && main_ && main_->myClickManager) {
        main_->myClickManager->addEventListener(
            dummy, [this](rt::MouseEvent&) { onButtonFlg |= BTN_CELL; }, token());
        main_->myClickManager->setDownMeido(dummy, 0);
    }
}

rt::Container* KisekaeItem::holder() const {
    return child<rt::Container>("kisekaeItemBitmapMC");
}

// Centres the bitmap inside its holder, so a later scale of the holder shrinks it about the cell's
// origin. A null picture empties the cell.
void KisekaeItem::changeBitmapData(rt::BitmapDataPtr picture) {
    rt::Container* h = holder();
    auto* bitmap = h ? h->child<rt::Bitmap>("kisekaeItemBitmap") : nullptr;
    if (!bitmap) return;
    const double w = picture ? picture->width() : 0;
    const double ht = picture ? picture->height() : 0;
    bitmap->bitmapData = std::move(picture);
    bitmap->setXY(-w / 2, -ht / 2);
    ClipHelpers::setScale(h, 1);
}

// Numbers 3 to 6 belong to the group in every kind. The second range is 43 to 47 for kind 3 and 67
// to 71 for any other value of kind.
bool KisekaeItem::isUnlockGroup(int kind, int no) {
    if (within(no, 3, 6)) return true;
    return kind == 3 ? within(no, 43, 47) : within(no, 67, 71);
}

bool KisekaeItem::isSecret(int kind, int no) {
    switch (kind) {
        case 1:
            return within(no, 25, 30) || within(no, 58, 60) || no == 72;
        case 2:
            return within(no, 58, 60) || no == 72;
        case 3:
            return within(no, 34, 36) || no == 48;
        default:
            return false;
    }
}

double KisekaeItem::pictureScale(int kind, int no) {
    if (kind == 1 && within(no, 61, 66)) return 0.7;
    if (kind == 3 && no == 34) return 0.6;
    return 1;
}

rt::BitmapDataPtr KisekaeItem::itemPicture(int kind, int no) {
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    if (!bm) return nullptr;
    switch (kind) {
        case 1:
            return bm->getKisekaeItem1(no);
        case 2:
            return bm->getKisekaeItem2(no);
        case 3:
            return bm->getKisekaeItem3(no);
        default:
            return nullptr;
    }
}

// An unknown kind or missing tables gives an empty string, the same result as an empty column, so
// a caller cannot tell them apart.
std::string KisekaeItem::itemData(int kind, int no, int column) {
    GameServices* m = GameServices::running();
    Tables* tables = m && m->pro ? m->pro->tables.get() : nullptr;
    if (!tables) return "";
    switch (kind) {
        case 1:
            return tables->getKisekaeItem1Data(no, column);
        case 2:
            return tables->getKisekaeItem2Data(no, column);
        case 3:
            return tables->getKisekaeItem3Data(no, column);
        default:
            return "";
    }
}

void KisekaeItem::kisekaeItemUpdate(int kind, int no) {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (!sm) return;
    const std::span<int> states = sm->kisekaeItems(kind);
    const std::span<int> notices = sm->kisekaeItemsNoticeFlg(kind);
    // Item numbers start at 1 and index the lists directly, so entry 0 is not used and the highest
    // valid number is the size less one. Both lists are read at the same index and must be equally
    // long.
    if (no < 1 || static_cast<std::size_t>(no) >= states.size()) return;
    const int status = states[static_cast<std::size_t>(no)];
    const int notice = notices[static_cast<std::size_t>(no)];
    changeBitmapData(itemPicture(kind, no));
    // A cell reused for another item first loses any silhouette.
    Tutility::changeColor(holder(), "0x000000", 0);
    // Must follow changeBitmapData, which sets the holder back to scale 1.
    ClipHelpers::setScale(holder(), pictureScale(kind, no));
    auto* name = child<rt::TextField>("kisekaeItemNameText");
    if (name) name->setText(Sutility::kaigyo_henkan(itemData(kind, no, 1)));
    rt::DisplayObject* soubi = getChildByName("kisekaeItemSoubi");
    rt::DisplayObject* misyoji = getChildByName("kisekaeItemMisyoji");
    auto* waku = child<rt::Clip>("kisekaeButtonWaku");
    // State 2 shows the worn mark and 0 or less the not-owned mark; an owned item that is not
    // worn, state 1, shows neither.
    if (soubi) soubi->setVisible(status == 2);
    if (misyoji) misyoji->setVisible(status <= 0);
    // Hidden first, so that an owned item, or one whose column 2 is neither 1 nor 2, ends without
    // a badge.
    if (waku) waku->setVisible(false);
    if (status <= 0 && waku) {
        const int how = Value(itemData(kind, no, 2)).toInt();
        if (how == 1) {
            waku->gotoAndStop(WAKU_DOUGA);
            waku->setVisible(true);
        } else if (how == 2) {
            waku->gotoAndStop(WAKU_JOUKEN);
            // In the unlock group the badge goes once a notice is set: item 4, not owned, with
            // notice 1 shows the new mark and no badge.
            waku->setVisible(!isUnlockGroup(kind, no) || notice <= 0);
            // Replaces the name and colours the picture set above, so it has to come after both.
            // Item 26 of kind 1 is hidden this way until it is owned.
            if (isSecret(kind, no)) {
                if (name) name->setText("？？？？");
                Tutility::changeColor(holder(), "0x000000", 1);
            }
        }
    }
    if (auto* mark = getChildByName("notice")) mark->setVisible(notice == 1);
}

// Call it after kisekaeItemUpdate, which would turn some of these marks on again. The picture's
// holder is not in the list and stays visible.
void KisekaeItem::asPicture() {
    for (const char* part : {"kisekaeItemSoubi", "kisekaeItemMisyoji", "kisekaeButtonWaku", "dummy",
                             "kisekaeItemNameText", "notice"})
        if (rt::DisplayObject* o = getChildByName(part)) o->setVisible(false);
}

void KisekaeItem::_delete() {
    if (deleted_) return;
    deleted_ = true;
    // The hit area is deleted before the release empties the cell, while it can still be found by
    // name.
    if (auto* dummy = child<DummyMC>("dummy")) dummy->_delete();
    PieceRelease::release(this);
    main_ = nullptr;
}
